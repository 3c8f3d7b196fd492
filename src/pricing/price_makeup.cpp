#include "pricing/price_makeup.h"

#include "platform/db/database.h"
#include "pricing/line_codes.h"
#include "schema/f_arpx.h"
#include "schema/f_propdpx.h"

namespace orbelin {

db::Row addPriceMakeUpVariant(Context& ctx, const QString& makeUpGroup)
{
    using namespace f_propdpx;
    db::Row variant(table);
    variant.set(wk_groep, makeUpGroup);
    insertNextLineCode(ctx, variant, tag::code, {makeUpGroup}, wk_code);
    return variant;
}

QString variantDescription(Context& ctx, const QString& group, const QString& code)
{
    if (code.trimmed().isEmpty())
        return {};
    return ctx.db.lookup(f_arpx::tag::arcod, {group, code}, f_arpx::ar_omn);
}

} // namespace orbelin
