#pragma once

#include "platform/values/value.h"

namespace orbelin::expr {

// What the operators mean for each type. They throw TypeMismatch and ArithmeticError.

/// Trailing blanks do not count, and a date is the start of its day when compared with a date and time.
std::strong_ordering compare(const Value& a, const Value& b);
/// Joins texts; moves a date by days and a date and time by seconds. An empty date stays empty.
Value add(const Value& a, const Value& b);
/// Also gives the days between dates and the seconds between moments; 0 when one of them is empty.
Value subtract(const Value& a, const Value& b);

/// The date itself, when it is empty or lies in the years 1 to 9999.
QDate withinCalendar(QDate date);

} // namespace orbelin::expr
