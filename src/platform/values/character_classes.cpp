/*
 * Tests and filters text by kind of character, where a digit is 0 to 9 but a letter is whatever
 * QChar::isLetter() accepts, accents included. The digit and hex tests drop the outer blanks
 * first, so a blank between digits still fails them.
 */
#include "platform/values/character_classes.h"

#include "platform/values/fixed_text.h"
#include "platform/values/letter_case.h"

#include <algorithm>

namespace orbelin {
namespace {

bool isLetterOrDigit(QChar letter)
{
    return letter.isLetter() || isDigit(letter);
}

QString only(const QString& text, bool (*belongs)(QChar))
{
    QString kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept), belongs);
    return kept;
}

} // namespace

bool AllDigit(const QString& text)
{
    return std::ranges::all_of(trimBlanks(text), isDigit);
}

bool AllHex(const QString& text)
{
    // Capitals first, so that one range covers both cases: "1f" passes as "1F".
    return std::ranges::all_of(capitals(trimBlanks(text)),
                               [](QChar letter) { return isDigit(letter) || (letter >= u'A' && letter <= u'F'); });
}

bool AllAlpha(const QString& text, bool noinputcheck)
{
    const auto isAllowed = [](QChar letter) { return isLetterOrDigit(letter) || letter == u' ' || letter == u'.'; };
    return noinputcheck || std::ranges::all_of(text, isAllowed);
}

QString OnlyDigits(const QString& text)
{
    return only(text, isDigit);
}

Decimal OnlyDigitsValue(const QString& text)
{
    // Parsing gives nothing for an empty text and for a number of more than 37 digits, so both
    // come out as 0.
    return Decimal::parse(OnlyDigits(text)).value_or(0);
}

QString OnlyChars(const QString& text)
{
    return only(text, [](QChar letter) { return letter.isLetter(); });
}

QString OnlyAlpha(const QString& text)
{
    return capitals(only(text, isLetterOrDigit));
}

} // namespace orbelin
