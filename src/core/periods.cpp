#include "core/periods.h"

#include "core/code_lists.h"
#include "core/date_texts.h"
#include "core/global_settings.h"
#include "platform/db/database.h"
#include "platform/values/number_text.h"
#include "schema/bwpx.h"

namespace orbelin {

namespace {

constexpr int columns = 12;
constexpr int weeksPerYear = 52;

int floorDivide(qint64 dividend, int divisor)
{
    return int(dividend / divisor - (dividend % divisor < 0 ? 1 : 0));
}

int numberAt(const QString& text, int position, int length)
{
    return int(xVAL(text.mid(position, length)).toInt());
}

/// The day before the same day that many months on, or the end of that month when it lacks the day.
QDate lastDayOfMonths(QDate start, int months)
{
    const QDate later = start.addMonths(months);
    return later.day() == start.day() ? later.addDays(-1) : later;
}

} // namespace

QDate MinMonth(QDate date, int months)
{
    const QDate shifted = date.addMonths(-months);
    return shifted.day() == date.day() ? shifted : QDate();
}

int TelDagen(QDate start, QDate end)
{
    return int(start.daysTo(end));
}

int statisticsWeek(const Context& ctx, QDate date)
{
    return int(ctx.ms.ms_eersteweek.daysTo(date) / 7) + 1;
}

QString StatJaar(const Context& ctx, QDate date, int column, StatisticsPeriod period)
{
    if (period == StatisticsPeriod::Months) {
        const QDate month = date.addMonths(column - 1);
        return Maand(month.month(), true).toUpper() + month.toString(" yyyy");
    }
    const int week = statisticsWeek(ctx, date) - (columns - column);
    const bool lastYear = week < 1;
    return QString("WK%1/%2").arg(lastYear ? week + weeksPerYear : week).arg(date.year() - (lastYear ? 1 : 0));
}

QDate statisticsWeekStart(QDate date, int column)
{
    return date.addDays(-7 * (columns + 1 - column));
}

int RelMonth(QDate date, QDate reference, StatisticsPeriod period)
{
    if (!date.isValid())
        return 0;
    if (period == StatisticsPeriod::Weeks)
        return columns - floorDivide(date.daysTo(reference), 7);
    return DateMonthsDate(date) - DateMonthsDate(reference) + 1;
}

int WYDat(int week, int year)
{
    return week * 7 + year * 365;
}

int DateMonthsDate(QDate date)
{
    return date.year() * 12 + date.month();
}

int DateMonthsPeriod(const QString& period)
{
    return numberAt(period, 3, 4) * 12 + numberAt(period, 0, 2);
}

QString TermijnPlus(const QString& term, int days, int weeks, int years)
{
    // Days and weeks count from 0 here.
    const int day = numberAt(term, 8, 1) - 1 + days;
    const int carriedWeeks = floorDivide(day, 7);
    const int week = numberAt(term, 5, 2) - 1 + weeks + carriedWeeks;
    const int carriedYears = floorDivide(week, weeksPerYear);
    return QString::asprintf("%4d/%02d/%d", numberAt(term, 0, 4) + years + carriedYears,
                             week - carriedYears * weeksPerYear + 1, day - carriedWeeks * 7 + 1);
}

QDate Diensten_EindDatum(QDate start, const QString& period)
{
    if (period == "1" || period == "2" || period == "3")
        return lastDayOfMonths(start, 12 * period.toInt());
    if (period == "M")
        return lastDayOfMonths(start, 1);
    return period == "W" ? start.addDays(7) : start;
}

QString GetTermijn_Oms(const QString& period)
{
    return lists::tTermijn_Diensten().captionOf(period);
}

QDate VERVALDAG(Context& ctx, const QString& term, QDate date)
{
    const std::optional<db::Row> found = ctx.db.find(bwpx::tag::bwcod, {term});
    if (!found)
        return date;
    if ((*found)[bwpx::bw_periode] == "N")
        return date.addDays((*found)[bwpx::bw_dagen].toInt());
    return {date.year(), date.month(), date.daysInMonth()};
}

} // namespace orbelin
