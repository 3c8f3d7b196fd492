#pragma once

#include "core/context.h"

#include <QDate>

namespace orbelin {

/// Twelve months, named after the calendar year in which they begin.
struct BookYear {
    int year = 0;
    int firstMonth = 1;

    QDate firstDay() const { return {year, firstMonth, 1}; }
    QDate lastDay() const { return firstDay().addYears(1).addDays(-1); }
};

/// Gives the accounting the year's periods, and the journals that the settings name. When today lies in the year, it
/// becomes the current book year `ms_lbj`; so a year that was opened ahead is made current by opening it again.
/// Throws SetupError when its days or its name belong to another book year.
void openBookYear(Context& ctx, const BookYear& bookYear);

} // namespace orbelin
