/*
 * Looks up an article's `ar_omn` by group and code, skipping the database when the code is blank.
 */
#include "pricing/price_makeup.h"

#include "platform/db/database.h"
#include "schema/f_arpx.h"

namespace orbelin {

QString variantDescription(Context& ctx, const QString& group, const QString& code)
{
    if (code.trimmed().isEmpty())
        return {};
    return ctx.db.lookup(f_arpx::tag::arcod, {group, code}, f_arpx::ar_omn);
}

} // namespace orbelin
