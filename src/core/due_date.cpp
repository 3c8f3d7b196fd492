/*
 * Turns a payment term's row into a due date in two stages: the term's days are added, either
 * straight to the document date or from the end of its month, and the result then moves on to a
 * fixed day when the term has one.
 */
#include "core/due_date.h"

#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "schema/bwpx.h"

namespace orbelin {

namespace {

constexpr int daysOfAMonth = 30;
constexpr int mostMonths = 10;

/// A day that the month lacks is its last day.
QDate dayOfMonth(QDate month, int day)
{
    return {month.year(), month.month(), std::min(day, month.daysInMonth())};
}

QDate endOfMonth(QDate date)
{
    return dayOfMonth(date, date.daysInMonth());
}

/// Multiples of 30 days mean whole months.
QDate afterEndOfMonth(QDate date, int days)
{
    if (days % daysOfAMonth != 0)
        return endOfMonth(date).addDays(days);
    // For 15 January and 60 days: two months on, then the last day, 31 March.
    return endOfMonth(date.addMonths(std::min(days / daysOfAMonth, mostMonths)));
}

QDate nextFixedDay(QDate due, int fixedDay)
{
    // Due 5 March with fixed day 10 gives 10 March; due 20 March gives 10 April.
    return dayOfMonth(due.day() < fixedDay ? due : due.addMonths(1), fixedDay);
}

} // namespace

QDate VVDAT(Context& ctx, const QString& term, QDate date)
{
    if (!date.isValid())
        return ctx.clock.today();
    const std::optional<db::Row> found = ctx.db.find(bwpx::tag::bwcod, {term});
    if (!found)
        return date;

    const auto days = static_cast<int>((*found)[bwpx::bw_dagen].toInt());
    const auto fixedDay = static_cast<int>((*found)[bwpx::bw_rvn1].toInt());
    const QDate due = (*found)[bwpx::bw_periode] == "N" ? date.addDays(days) : afterEndOfMonth(date, days);
    return fixedDay > 0 ? nextFixedDay(due, fixedDay) : due;
}

} // namespace orbelin
