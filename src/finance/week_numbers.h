#pragma once

#include "core/context.h"

#include <QDate>

// Week numbers counted from the firm's own first week, `ms_eersteweek`, as the statistics and the week look-ups count
// them, and back from a week to its first day.

namespace orbelin {

struct WeekOfYear {
    int week = 0;
    int year = 0;
};

/// The week of a date and the year to which that week belongs. An empty date gives week 0 of year 0.
/// One of the named procedures that the program offers; nothing in the program calls it now.
WeekOfYear Datum2WeekJaar(const Context& ctx, QDate date);

/// The first day of a week: counted from `ms_eersteweek` when that day starts the year asked (a day in December
/// starts the next year), else from the Monday on or before 1 January. Empty for week or year 0.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QDate WeekJaar2Datum(const Context& ctx, int week, int year);

/// The first day of a week in calendar terms: 1 January for week 1, otherwise the Monday on or before 1 January plus
/// the weeks before it.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QDate BeginDatum_Week(int week, int year);

} // namespace orbelin
