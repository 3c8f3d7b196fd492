/*
 * Reads a category's short name from the numbered setting, ms_pgkvkoms3 for category 3.
 */
#include "pricing/forms/price_categories.h"

#include "core/global_settings.h"

namespace orbelin {

QString categoryShortName(const Context& ctx, int number)
{
    return ctx.ms.value(QStringLiteral("ms_pgkvkoms%1").arg(number)).toString().trimmed();
}

} // namespace orbelin
