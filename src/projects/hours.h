#pragma once

#include "core/context.h"
#include "platform/db/row.h"
#include "platform/values/decimal.h"

#include <QDate>

// The hour registrations of `f_rgpx`: the time worked from begin, end and pause, the line codes of an employee's day,
// and the value of the hours at the module's rate.

namespace orbelin {

/// A clock or duration text without a digit, as the entry mask leaves it ("  :  "), holds no time.
bool isBlankTime(const QString& time);

/// The exact time worked, into `rg_werktijd` and `rg_tottijd` of the registration: end less begin less pause, "00:00"
/// when there is no end or nothing is left. Work past midnight is not carried over.
db::Row& WerkTijd2(db::Row& registration);

/// The same with the total in whole quarter hours inside the span (the begin goes up, the end goes down); the time
/// worked stays exact, with a "-" when the end lies before the begin. Stores the stored row it is given.
/// One of the named procedures that the program offers; nothing in the program calls it now.
void WerkTijd(Context& ctx, db::Row& registration);

/// Numbers every registration again in the order of the dates, 20, 40, 60 ... within each date, whoever worked.
/// One of the named procedures that the program offers; nothing in the program calls it now.
void NrRGPX(Context& ctx);

/// The line code of a new registration: 20 more for each one the employee has on that day.
QString nextLineCode(Context& ctx, const QString& employee, QDate day);

/// The time worked, as "hh:mm", valued at a rate per hour, to the cent.
Decimal performedValue(const QString& worked, const Decimal& ratePerHour);

} // namespace orbelin
