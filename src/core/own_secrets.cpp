#include "core/own_secrets.h"

#include "core/appl.h"
#include "core/workstation.h"

namespace orbelin {

SecretBox ownSecrets(const Context& ctx)
{
    // A user code is a name in the folder, whatever characters it holds.
    QString user = ctx.appl.user.trimmed();
    for (QChar& character : user)
        if (!character.isLetterOrNumber())
            character = '_';
    return SecretBox(localSettingsFolder() + "/orbelin/" + (user.isEmpty() ? QString("_") : user) + ".key",
                     SecretBox::Readers::Owner);
}

} // namespace orbelin
