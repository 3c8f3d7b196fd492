#pragma once

#include "core/context.h"

#include <QDate>

namespace orbelin {

/// The same day that many months earlier; a negative count goes forward. Empty when that month lacks the day.
QDate MinMonth(QDate date, int months = 1);
/// Negative when the end lies before the start.
int TelDagen(QDate start, QDate end);

/// The week in which a date falls, counted from the firm's own first week, `ms_eersteweek`.
int statisticsWeek(const Context& ctx, QDate date);

enum class StatisticsPeriod { Months, Weeks };

/// The caption of a column 1 to 12: the months from the date's on ("MRT 2026"), or the weeks up to it ("WK9/2026").
QString StatJaar(const Context& ctx, QDate date, int column, StatisticsPeriod period = StatisticsPeriod::Months);
/// The day from which a week's column counts: 12 weeks back for column 1.
QDate statisticsWeekStart(QDate date, int column);
/// The column in which a date falls; outside 1 to 12 it falls in none. The reference is the first month or ends the
/// last week.
int RelMonth(QDate date, QDate reference, StatisticsPeriod period = StatisticsPeriod::Months);

/// Numbers that serve to sort and subtract weeks and months. A period is "mm/yyyy". `WYDat` and `DateMonthsPeriod` are
/// among the named procedures that the program offers; nothing in the program calls them now.
int WYDat(int week, int year);
int DateMonthsDate(QDate date);
int DateMonthsPeriod(const QString& period);

/// Moves a term "yyyy/ww/d", in years of 52 weeks.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString TermijnPlus(const QString& term, int days, int weeks = 0, int years = 0);

/// The last day of a service period: "1", "2" or "3" years, "W" a week, "M" a month.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QDate Diensten_EindDatum(QDate start, const QString& period);
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString GetTermijn_Oms(const QString& period);

/// The due date under a payment term: its days later when it is net, else the end of the date's month.
QDate VERVALDAG(Context& ctx, const QString& term, QDate date);

} // namespace orbelin
