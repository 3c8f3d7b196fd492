#include "app/day_values.h"

#include "platform/db/cursor.h"
#include "platform/values/clock.h"
#include "schema/f_logpx.h"

namespace orbelin {

namespace {

Decimal numbered(const db::Row& row, const QString& stem, int number)
{
    return row.value(f_logpx::table.field(stem + QString::number(number))).number();
}

} // namespace

DayValues LeesTabs(Context& ctx)
{
    using namespace f_logpx;
    DayValues values;
    values.tdflex.fill(Decimal(1));
    db::Cursor days(ctx.db, tag::logdat);
    if (!days.seek({ctx.clock.today()}) && !days.onRow() && !days.last())
        return values;

    const db::Row& day = days.row();
    values.dag_tsfil = day[log_tsfil];
    values.dag_bafil = day[log_bafil];
    values.dag_fcfil = day[log_fcfil];
    values.dag_koper = day[log_koper];
    for (int number = 1; number <= 15; ++number) {
        const auto entry = static_cast<std::size_t>(number - 1);
        if (number <= 9) {
            values.tdzil[entry] = numbered(day, "log_zil", number);
            values.tdfis[entry] = numbered(day, "log_fis", number);
        }
        values.tdprom[entry] = numbered(day, "log_prom", number);
        const Decimal flex = numbered(day, "log_flx", number);
        values.tdflex[entry] = flex.isZero() ? Decimal(1) : flex;
    }
    return values;
}

} // namespace orbelin
