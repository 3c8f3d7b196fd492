/*
 * Registers the text functions in groups for cutting and padding, for cleaning and replacing, and
 * for searching and counting, plus CHR and ASC. The entries unpack the arguments, turn positions
 * that count from 1 into offsets from 0 or back, and hand the rest to the text helpers. Repeating
 * and replacing check the length of the result before making it.
 */
#include "platform/expr/built_in.h"
#include "platform/files/cp1252.h"
#include "platform/values/character_classes.h"
#include "platform/values/characters.h"
#include "platform/values/fixed_text.h"
#include "platform/values/letter_case.h"
#include "platform/values/text_cleaning.h"
#include "platform/values/text_search.h"

namespace orbelin::expr {
namespace {

/// Adds a function of one text.
template <class Body>
void addUnary(Functions& functions, const QString& name, Body body)
{
    functions.add(name, 1, 1, [body](const Call& call) { return body(call.text(0)); });
}

void addPadding(Functions& functions, const QString& name, QString (*pad)(const QString&, qsizetype, QChar))
{
    functions.add(name, 2, 3, [pad](const Call& call) {
        // Padding to one place gives front() a character even when the argument is missing or
        // empty.
        return pad(call[0].toString(), call.width(1), padRight(call.text(2, {}), 1).front());
    });
}

Value substring(const Call& call)
{
    const int start = call.whole(1);
    if (start < 1)
        return {};
    // SUBSTR("abcdef", 3, 2) asks for two characters from offset 2. A negative length becomes 0,
    // so that it cannot be mistaken for the -1 passed when no length is given.
    return characters(call.text(0), start - 1, call.has(2) ? std::max(call.whole(2), 0) : -1);
}

Value repeated(const Call& call)
{
    checkTextLength(call.text(0).size() * call.width(1));
    return call.text(0).repeated(call.width(1));
}

Value replaced(const Call& call)
{
    QString text = call.text(0);
    const QString& sought = call.text(1);
    const QString replacement = call.text(2, {});
    // QString finds an empty text at each position and would put the replacement there.
    if (sought.isEmpty())
        return text;
    // Only a longer replacement can lengthen the text: turning "," into ", " in "a,b,c" gives 5 +
    // 2 * 1 = 7. count() includes overlapping finds, which replace() does not, so the sum may be
    // too high but not too low.
    if (replacement.size() > sought.size())
        checkTextLength(text.size() + text.count(sought) * (replacement.size() - sought.size()));
    return text.replace(sought, replacement);
}

/// Each character of the second text becomes the one at the same place in the third, or is dropped.
Value translated(const Call& call)
{
    QString result;
    for (const QChar letter : call.text(0)) {
        // CHRTRAN("abc", "ac", "x") gives "xb": a becomes x, b stays, and c is dropped because
        // mid() past the end is empty. For a character listed twice the first place counts.
        const qsizetype at = call.text(1).indexOf(letter);
        result += at < 0 ? QString(letter) : call.text(2).mid(at, 1);
    }
    return result;
}

Value matches(const Call& call)
{
    constexpr qsizetype longestPattern = 1000; // matching takes up to pattern times text steps
    if (call.text(0).size() > longestPattern)
        throw ArithmeticError("Patroon te lang");
    return LK(call.text(0), call.text(1));
}

Value cleared(const Call& call)
{
    const int kind = call.whole(1);
    // Only 2 and 3 are cast; other numbers, and the 0 of a missing argument, mean Kept.
    return clearText(call.text(0), kind == 2 || kind == 3 ? static_cast<ClearedCase>(kind) : ClearedCase::Kept);
}

void addCutting(Functions& functions)
{
    addUnary(functions, "ALLTRIM", trimBlanks);
    addUnary(functions, "LTRIM", trimLeft);
    addUnary(functions, "RTRIM", trimRight);
    addUnary(functions, "TRIM", trimRight);
    addPadding(functions, "PADL", padLeft);
    addPadding(functions, "PADR", padRight);
    addPadding(functions, "PADC", padCentre);
    functions.add("LEFT", 2, 2,
                  [](const Call& call) { return characters(call.text(0), 0, std::max(call.whole(1), 0)); });
    functions.add("RIGHT", 2, 2, [](const Call& call) {
        const QString& text = call.text(0);
        // RIGHT("abcde", 2) starts at offset 3. The outer limit keeps the start at 0 when more
        // characters are asked for than there are.
        return characters(text, std::max<qsizetype>(characterCount(text) - std::max(call.whole(1), 0), 0));
    });
    functions.add("SUBSTR", 2, 3, substring);
    functions.add("SPACE", 1, 1, [](const Call& call) { return QString(call.width(0), u' '); });
    functions.add("REPLICATE", 2, 2, repeated);
    functions.add("AlignR", 2, 2, [](const Call& call) { return AlignR(call.text(0), call.width(1)); });
    functions.add("NullLead", 1, 2, [](const Call& call) { return NullLead(call[0].toString(), call.width(1)); });
    addUnary(functions, "ReverseOrder", ReverseOrder);
}

void addCleaning(Functions& functions)
{
    addUnary(functions, "UPPER", capitals);
    addUnary(functions, "LOWER", [](const QString& text) { return text.toLower(); });
    addUnary(functions, "UT", UT);
    addUnary(functions, "firstUpper", firstUpper);
    addUnary(functions, "StripSpaces", StripSpaces);
    addUnary(functions, "StripPoints", StripPoints);
    addUnary(functions, "Strip_IsGelijkAan", Strip_IsGelijkAan);
    addUnary(functions, "Check_Xml_Waarde", Check_Xml_Waarde);
    addUnary(functions, "OnlyChars", OnlyChars);
    addUnary(functions, "OnlyAlpha", OnlyAlpha);
    functions.add("OnlyDigits", 1, 2, [](const Call& call) {
        // Wrapping both results in Value gives the two branches one type.
        return call.flag(1) ? Value(OnlyDigits(call.text(0))) : Value(OnlyDigitsValue(call.text(0)));
    });
    functions.add("StripText", 1, 2, [](const Call& call) { return StripText(call.text(0), call.whole(1)); });
    functions.add("clearText", 1, 2, cleared);
    functions.add("STRTRAN", 2, 3, replaced);
    functions.add("CHRTRAN", 3, 3, translated);
}

void addSearching(Functions& functions)
{
    addUnary(functions, "LEN", [](const QString& text) { return characterCount(text); });
    addUnary(functions, "AllDigit", AllDigit);
    addUnary(functions, "AllHex", AllHex);
    functions.add("AT", 2, 2, [](const Call& call) {
        // indexOf() finds an empty text at offset 0, which would give 1; the test makes it 0.
        const qsizetype at = call.text(0).isEmpty() ? -1 : call.text(1).indexOf(call.text(0));
        // The offset is turned into a count of characters, as LEN counts them: AT("c", "abc") has
        // 2 before it and gives 3.
        return at < 0 ? 0 : characterCount(QStringView(call.text(1)).left(at)) + 1;
    });
    functions.add("LK", 2, 2, matches);
    functions.add("LIKE", 2, 2, matches);
    functions.add("Bevat", 2, 2, [](const Call& call) { return Bevat(call.text(0), call.text(1)); });
    functions.add("xGetWordCount", 2, 2, [](const Call& call) { return xGetWordCount(call.text(0), call.text(1)); });
    functions.add("xGetWordNum", 3, 3,
                  [](const Call& call) { return xGetWordNum(call.text(0), call.whole(1), call.text(2)); });
}

} // namespace

void addTextFunctions(Functions& functions)
{
    addCutting(functions);
    addCleaning(functions);
    addSearching(functions);
    // The cast keeps the low eight bits, so CHR(321) gives the same as CHR(65).
    functions.add("CHR", 1, 1,
                  [](const Call& call) { return cp1252::decode(QByteArray(1, static_cast<char>(call.whole(0)))); });
    addUnary(functions, "ASC", [](const QString& text) {
        // A plain char may be signed, and bytes from 128 up would then come out negative.
        return text.isEmpty() ? 0 : static_cast<unsigned char>(cp1252::encode(text.left(1)).front());
    });
}

} // namespace orbelin::expr
