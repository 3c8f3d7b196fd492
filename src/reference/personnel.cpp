/*
 * Brings badge numbers into one written form, finds a colleague with the same number, and fills in
 * a new employee's defaults.
 */
#include "reference/personnel.h"

#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "schema/f_pnpx.h"

namespace orbelin {
namespace {

constexpr int badgeWidth = 6;

} // namespace

QString paddedBadge(const QString& badge)
{
    const QString trimmed = badge.trimmed();
    // "42" gives "000042"; a text longer than six characters is returned whole, not cut.
    return trimmed.isEmpty() ? QString() : trimmed.rightJustified(badgeWidth, '0');
}

QString badgeRefusal(Context& ctx, const db::Row& employee)
{
    using namespace f_pnpx;
    const QString badge = paddedBadge(employee[pn_batch]);
    if (badge.isEmpty())
        return {};
    // The employee's own code is left out, or saving him again would clash with his own row.
    const std::optional<db::Row> other =
        ctx.db.first(db::Query(table).where(db::Expr(pn_batch) == badge && db::Expr(pn_code) != employee[pn_code]));
    if (!other)
        return {};
    return (*other)[pn_naam].trimmed() + " heeft reeds deze badge-code !";
}

void startEmployee(Context& ctx, db::Row& employee)
{
    using namespace f_pnpx;
    employee.set(pn_indienst, ctx.clock.today()).set(pn_burg, "G").set(pn_gesl, "M").set(pn_kwalif, "5");
}

} // namespace orbelin
