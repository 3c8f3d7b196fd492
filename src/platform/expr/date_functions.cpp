/*
 * Registers the date and time functions of the expression language. Those that need the current
 * moment take it from the call's scope, and most others read their argument through Call::date(),
 * which accepts a date-time as well.
 */
#include "platform/expr/built_in.h"
#include "platform/expr/operators.h"
#include "platform/values/date_text.h"

namespace orbelin::expr {
namespace {

/// Today, or the date of a year, a month and a day.
Value date(const Call& call)
{
    if (!call.has(0))
        return call.scope.now().date();
    // A missing month or day counts as 1, so DATE(2024) means 1 January 2024.
    return withinCalendar(QDate(call.whole(0), call.whole(1, 1), call.whole(2, 1)));
}

Value monthsLater(const Call& call)
{
    constexpr int wholeCalendar = 12 * 10'000;
    // The limit is 120,000 months, 10,000 years, either way: a shift of 500,000 is cut to that
    // before addMonths() sees it.
    return withinCalendar(call.date(0).addMonths(std::clamp(call.whole(1), -wholeCalendar, wholeCalendar)));
}

} // namespace

void addDateFunctions(Functions& functions)
{
    functions.add("DATE", 0, 3, date);
    functions.add("DATETIME", 0, 0, [](const Call& call) { return call.scope.now(); });
    functions.add("TIME", 0, 0, [](const Call& call) { return call.scope.now().toString(u"HH:mm:ss"); });

    functions.add("YEAR", 1, 1, [](const Call& call) { return call.date(0).year(); });
    functions.add("MONTH", 1, 1, [](const Call& call) { return call.date(0).month(); });
    functions.add("DAY", 1, 1, [](const Call& call) { return call.date(0).day(); });
    // Qt counts ISO weeks, so 1 January 2021 gives 53.
    functions.add("WEEK", 1, 1, [](const Call& call) { return call.date(0).weekNumber(); });
    functions.add("GOMONTH", 2, 2, monthsLater);

    functions.add("DTOC", 1, 1, [](const Call& call) { return dateText(call.date(0)); });
    functions.add("DTOS", 1, 1, [](const Call& call) { return sortableDate(call.date(0)); });
    functions.add("TTOC", 1, 1, [](const Call& call) { return dateTimeText(call[0].dateTime()); });
    functions.add("TTOD", 1, 1, [](const Call& call) { return call.date(0); });
    // A text that cannot be read as a date gives an empty date, not an error.
    functions.add("CTOD", 1, 1,
                  [](const Call& call) { return parseDate(call.text(0), call.scope.now().date()).value_or(QDate()); });
}

} // namespace orbelin::expr
