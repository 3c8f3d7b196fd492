/*
 * Fits text to a width, strips blanks and builds codes with leading zeros. The pad functions
 * measure in characters, so a surrogate pair takes one place and is never cut in half.
 */
#include "platform/values/fixed_text.h"

#include "platform/values/characters.h"
#include "platform/values/number_text.h"

namespace orbelin {

QString padRight(const QString& text, qsizetype width, QChar fill)
{
    if (width <= 0)
        return {};
    const qsizetype count = characterCount(text);
    return count >= width ? characters(text, 0, width) : text + QString(width - count, fill);
}

QString padLeft(const QString& text, qsizetype width, QChar fill)
{
    if (width <= 0)
        return {};
    const qsizetype count = characterCount(text);
    return count >= width ? characters(text, 0, width) : QString(width - count, fill) + text;
}

QString padCentre(const QString& text, qsizetype width, QChar fill)
{
    // Half of the filling goes to the left and an odd one to the right: 3 characters in 6 get 1
    // before and 2 after.
    return padRight(padLeft(text, (width + characterCount(text)) / 2, fill), width, fill);
}

QString trimRight(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    text.truncate(end);
    return text;
}

QString trimLeft(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    return text.mid(start);
}

QString trimBlanks(const QString& text)
{
    return trimRight(trimLeft(text));
}

QString AlignR(const QString& text, qsizetype width)
{
    return trimBlanks(text).rightJustified(width);
}

QString NullLead(const QString& text, qsizetype length)
{
    if (length <= 0)
        length = text.size();
    // right() keeps the end of a code that is too long, where padLeft() would keep its start:
    // "1234567" in six is "234567".
    return padLeft(trimBlanks(text).right(length), length, u'0');
}

QString NullLead(const Decimal& number, qsizetype length)
{
    return NullLead(number.toString(0), length);
}

QString ReverseOrder(const QString& number)
{
    // Subtracting turns the order around: 20261231 becomes 79738768, and a higher number gets a
    // lower key.
    return NullLead(99'999'999 - xVAL(number), 8);
}

} // namespace orbelin
