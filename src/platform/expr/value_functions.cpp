/*
 * Registers the functions that accept values of several types. Those that compare go through
 * compare(), so trailing blanks do not count and types that cannot be compared throw.
 */
#include "platform/expr/built_in.h"
#include "platform/expr/operators.h"
#include "platform/values/choices.h"
#include "platform/values/picture.h"

namespace orbelin::expr {
namespace {

constexpr int anyNumber = 1000;

bool isLess(const Value& a, const Value& b)
{
    return compare(a, b) < 0;
}

Value isBetween(const Call& call)
{
    // Both ends belong to the range: BETWEEN(5, 5, 9) is true.
    return !isLess(call[0], call[1]) && !isLess(call[2], call[0]);
}

Value isInList(const Call& call)
{
    // The search leaves out the sought value itself and stops at the first match, so later choices
    // are not compared.
    return std::ranges::any_of(call.arguments.subspan(1),
                               [&](const Value& choice) { return compare(call[0], choice) == 0; });
}

} // namespace

void addValueFunctions(Functions& functions)
{
    functions.add("EMPTY", 1, 1, [](const Call& call) { return call[0].isEmpty(); });
    functions.add("BETWEEN", 3, 3, isBetween);
    functions.add("BT", 3, 3, isBetween);
    functions.add("INLIST", 2, anyNumber, isInList);
    // std::ranges::min() needs at least one value, which the least count of 2 ensures. Of equal
    // values the first is given.
    functions.add("MIN", 2, anyNumber, [](const Call& call) { return std::ranges::min(call.arguments, isLess); });
    functions.add("MAX", 2, anyNumber, [](const Call& call) { return std::ranges::max(call.arguments, isLess); });
    functions.add("Keuze", 1, 10, [](const Call& call) { return Keuze(call.whole(0), call.arguments.subspan(1)); });
    functions.add("TRANSFORM", 1, 2, [](const Call& call) { return Picture(call.text(1, {})).format(call[0]); });
}

} // namespace orbelin::expr
