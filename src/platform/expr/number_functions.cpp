/*
 * Registers the number functions, each as a small lambda that reads its arguments through Call and
 * leaves the work to Decimal or to a formatting or reading helper. Defaults for arguments left out
 * are filled in here, through Call or sign().
 */
#include "platform/expr/built_in.h"
#include "platform/values/picture.h"

namespace orbelin::expr {
namespace {

// Gives the first character of an optional text argument. A missing or empty one gives the absent
// character instead, because front() needs at least one character.
QChar sign(const Call& call, size_t index, QChar absent)
{
    const QString text = call.text(index, {});
    return text.isEmpty() ? absent : text.front();
}

} // namespace

void addNumberFunctions(Functions& functions)
{
    functions.add("ABS", 1, 1, [](const Call& call) { return call.number(0).abs(); });
    functions.add("INT", 1, 1, [](const Call& call) { return call.number(0).truncated(); });
    functions.add("FLOOR", 1, 1, [](const Call& call) { return call.number(0).floor(); });
    functions.add("CEILING", 1, 1, [](const Call& call) { return call.number(0).ceiling(); });
    functions.add("ROUND", 1, 2, [](const Call& call) { return call.number(0).rounded(call.whole(1)); });
    functions.add("MOD", 2, 2, [](const Call& call) { return call.number(0) % call.number(1); });

    // STR(5) passes 10 and 0 after the number.
    functions.add("STR", 1, 3,
                  [](const Call& call) { return fixedNumber(call.number(0), call.width(1, 10), call.width(2)); });
    functions.add("xSTR", 1, 4, [](const Call& call) {
        return xSTR(call.number(0), call.width(1), sign(call, 2, u'.'), call.flag(3));
    });
    functions.add("xTransform", 2, 2, [](const Call& call) { return xTransform(call.number(0), call.text(1)); });
    functions.add("VAL", 1, 1, [](const Call& call) { return xVAL(call.text(0)); });
    functions.add("xVAL", 1, 3, [](const Call& call) { return xVAL(call.text(0), sign(call, 1, {})); });
    functions.add("Dec2Hex", 1, 2, [](const Call& call) { return Dec2Hex(call.number(0).toInt(), call.whole(1)); });
    functions.add("Hex2Dec", 1, 1, [](const Call& call) { return Hex2Dec(call.text(0)); });
}

} // namespace orbelin::expr
