#include "core/permissions.h"

#include "core/appl.h"
#include "platform/db/database.h"
#include "schema/permis.h"

namespace orbelin {

bool PerUser(Context& ctx, const QString& user, const QString& module, bool edit)
{
    if (ctx.appl.kiv)
        return true;
    const std::optional<db::Row> right = ctx.db.find(permis::tag::code, {module, user});
    return !right || (*right)[edit ? permis::per_edit : permis::per_actief];
}

} // namespace orbelin
