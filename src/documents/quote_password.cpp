#include "documents/quote_password.h"

#include "core/prompt.h"
#include "core/sysvar.h"
#include "platform/system/password_hash.h"

namespace orbelin {

bool quotePasswordOpens(Context& ctx, const QString& entry)
{
    const QString stored = ctx.sysvar.ofpasw;
    if (stored.isEmpty())
        return true;
    const bool hashed = isPasswordHash(stored);
    const bool opens = hashed ? verifyPassword(stored, entry.trimmed()) : stored.trimmed() == entry.trimmed();
    if (!opens)
        ctx.prompt.notice("Paswoord niet correct!");
    else if (!hashed)
        setQuotePassword(ctx, entry); // a password kept as it was typed is kept as a hash from now on
    return opens;
}

void setQuotePassword(Context& ctx, const QString& password)
{
    const QString trimmed = password.trimmed().left(20);
    ctx.sysvar.ofpasw = trimmed.isEmpty() ? QString() : hashPassword(trimmed);
    ctx.sysvar.save(ctx);
}

} // namespace orbelin
