#include "finance/week_numbers.h"

#include "core/global_settings.h"
#include "platform/values/clock.h"

namespace orbelin {

namespace {

constexpr int weeksPerYear = 52;

QDate mondayOnOrBeforeNewYear(int year)
{
    const QDate newYear(year, 1, 1);
    return newYear.addDays(Qt::Monday - newYear.dayOfWeek());
}

/// The year that the setting's first day starts: its own, or the next for a day in December.
int yearStartedBy(QDate firstDay)
{
    return firstDay.year() + (firstDay.month() == 12 ? 1 : 0);
}

} // namespace

WeekOfYear Datum2WeekJaar(const Context& ctx, QDate date)
{
    if (!date.isValid())
        return {};
    const QDate firstDay = ctx.ms.ms_eersteweek.isValid() ? ctx.ms.ms_eersteweek : mondayOnOrBeforeNewYear(date.year());
    // Integer division truncates toward zero, so the days just before week 1 still count as week 1.
    WeekOfYear result{.week = int(firstDay.daysTo(date) / 7) + 1, .year = date.year()};
    if (result.week > weeksPerYear && result.year > ctx.clock.today().year())
        result.week -= weeksPerYear;
    else if (date.month() == 1 && result.week > 50)
        --result.year;
    // A December day counted into the first weeks, or before the first one (week 0 and below), lies before the start
    // of the next year's count: its week belongs to that year, as week 0 of 2023 is the week before week 1 of 2023.
    else if (date.month() == 12 && result.week <= 2)
        ++result.year;
    return result;
}

QDate WeekJaar2Datum(const Context& ctx, int week, int year)
{
    if (week == 0 || year == 0)
        return {};
    const QDate firstDay = ctx.ms.ms_eersteweek;
    const QDate start =
        firstDay.isValid() && yearStartedBy(firstDay) == year ? firstDay : mondayOnOrBeforeNewYear(year);
    return start.isValid() ? start.addDays(qint64(week - 1) * 7) : QDate();
}

QDate BeginDatum_Week(int week, int year)
{
    if (week == 1)
        return QDate(year, 1, 1);
    const QDate monday = mondayOnOrBeforeNewYear(year);
    return monday.isValid() ? monday.addDays(qint64(week - 1) * 7) : QDate();
}

} // namespace orbelin
