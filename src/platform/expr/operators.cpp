/*
 * Gives operators their meaning by the types of their operands. Once a case is chosen, the other
 * operand is read with the accessor which that case needs, so a wrong type throws from there.
 * add() and subtract() share moved() for shifting dates and moments.
 */
#include "platform/expr/operators.h"

#include "platform/expr/functions.h"
#include "platform/expr/node.h"
#include "platform/values/fixed_text.h"

namespace orbelin::expr {
namespace {

[[noreturn]] void throwOutsideCalendar()
{
    throw ArithmeticError("Datum buiten bereik");
}

Value moved(const Value& moment, const Decimal& steps)
{
    if (steps.abs() > 400'000'000'000) // more seconds than the calendar has
        throwOutsideCalendar();
    if (moment.type() == ValueType::Date) {
        // A rough limit before toInt() and addDays(): the years 1 to 9999 hold about 3.65 million
        // days. withinCalendar() then judges the exact result.
        if (steps.abs() > 4'000'000)
            throwOutsideCalendar();
        return withinCalendar(moment.date().addDays(steps.toInt()));
    }
    const QDateTime later = moment.dateTime().addSecs(steps.toInt());
    withinCalendar(later.date());
    return later;
}

} // namespace

std::strong_ordering compare(const Value& a, const Value& b)
{
    if (a.type() == ValueType::Text)
        return Value(trimRight(a.text())) <=> Value(trimRight(b.text()));
    if (a.type() == b.type())
        return a <=> b;
    // {^2026-5-1} equals that day at 0:00:00 and is less than the same day at 8:00:00.
    if (a.type() == ValueType::Date && b.type() == ValueType::DateTime)
        return Value(a.date().startOfDay()) <=> b;
    if (a.type() == ValueType::DateTime && b.type() == ValueType::Date)
        return a <=> Value(b.date().startOfDay());
    throw TypeMismatch(wrongType);
}

Value add(const Value& a, const Value& b)
{
    if (a.type() == ValueType::Text) {
        checkTextLength(a.text().size() + b.text().size());
        return QString(a.text() + b.text());
    }
    if (a.type() != ValueType::Number)
        return moved(a, b.number());
    // The number may also stand first: 3 + {^2026-5-1} gives 4 May.
    return b.type() == ValueType::Number ? a.number() + b.number() : moved(b, a.number());
}

Value subtract(const Value& a, const Value& b)
{
    if (a.type() == ValueType::Number)
        return a.number() - b.number();
    if (b.type() == ValueType::Number)
        return moved(a, -b.number());
    if (a.type() == ValueType::Date)
        return b.date().daysTo(a.date());
    return b.dateTime().secsTo(a.dateTime());
}

QDate withinCalendar(QDate date)
{
    // An empty date is not valid and passes, so moved() can leave it empty.
    if (date.isValid() && (date.year() < 1 || date.year() > 9999))
        throwOutsideCalendar();
    return date;
}

} // namespace orbelin::expr
