/*
 * Settles which of the nine price categories applies to a customer, with the setting
 * `ms_klprgroep` standing in both for a missing category and for an unusable one.
 */
#include "pricing/price_category.h"

#include "core/global_settings.h"
#include "platform/db/database.h"
#include "schema/klpx.h"
#include "schema/ldpx.h"

namespace orbelin {

QString GetKlantPrijsgroep(Context& ctx, const QString& customer)
{
    using klpx::kl_prijsgroep;
    const QString category = ctx.db
                                 .value(db::Query(klpx::tag::code, {customer})
                                            .leftJoin(ldpx::table, ldpx::ld_cod == klpx::kl_lnd)
                                            .select({iif(isEmpty(kl_prijsgroep), ldpx::ld_prijsgroep, kl_prijsgroep)}))
                                 .text();
    return category.isEmpty() ? ctx.ms.ms_klprgroep : category;
}

int categoryIndex(const Context& ctx, const QString& category)
{
    // With category "A" and default "3" the loop passes over "A" and returns 2; a default that is
    // no such digit either leaves 0.
    for (const QString& candidate : {category, ctx.ms.ms_klprgroep}) {
        if (candidate.size() == 1 && candidate[0] >= u'1' && candidate[0] <= u'9')
            return candidate[0].digitValue() - 1;
    }
    return 0;
}

} // namespace orbelin
