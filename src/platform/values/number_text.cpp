/*
 * Converts numbers to text and back, with a choice of decimal point and grouping. Decimal writes
 * with a point, so other signs are put in afterwards, and xVAL() turns them back before parsing.
 */
#include "platform/values/number_text.h"

#include "platform/values/character_classes.h"
#include "platform/values/fixed_text.h"

namespace orbelin {

QString groupedNumber(const Decimal& number, int decimals, NumberStyle style)
{
    QString text = number.toString(decimals);
    const qsizetype wholeEnd = decimals > 0 ? text.size() - decimals - 1 : text.size();
    if (decimals > 0)
        text[wholeEnd] = style.point;
    const qsizetype wholeStart = text.startsWith(u'-') ? 1 : 0;
    // Goes from right to left, so that an insertion doesn't move the places still to come.
    // Stopping before `wholeStart` keeps -123 from becoming "-.123".
    for (qsizetype at = wholeEnd - 3; at > wholeStart; at -= 3)
        text.insert(at, style.group);
    return text;
}

QString fixedNumber(const Decimal& number, int width, int decimals, QChar point)
{
    const int room = width - static_cast<int>(number.truncated().toString().size()) - 1;
    // Rounding can lengthen the whole part, so fewer decimals are tried: 9.99 in width 3 gives
    // "10.0", too long, and then "10".
    for (int shown = std::max(0, std::min(decimals, room)); shown >= 0; --shown) {
        if (QString text = number.toString(shown); text.size() <= width)
            return padLeft(text.replace(u'.', point), width);
    }
    return padLeft({}, width, u'*');
}

QString xSTR(const Decimal& number, int minDecimals, QChar point, bool thousands)
{
    const Decimal shown = number.rounded(8);
    const int decimals = std::max(shown.decimals(), minDecimals);
    if (thousands)
        return groupedNumber(shown, decimals, {point, point == u'.' ? u',' : u'.'});
    return shown.toString(decimals).replace(u'.', point);
}

Decimal xVAL(const QString& text, QChar point)
{
    QString plain = trimLeft(text);
    // The sign that isn't the decimal point is taken for grouping: with a comma as point,
    // "1.234,50 kg" is read as 1234.50, up to the blank.
    if (!point.isNull())
        plain.remove(point == u',' ? u'.' : u',');
    plain.replace(u',', u'.');

    qsizetype end = plain.startsWith(u'-') || plain.startsWith(u'+') ? 1 : 0;
    for (bool inFraction = false; end < plain.size(); ++end) {
        if (plain[end] == u'.' && !inFraction)
            inFraction = true;
        else if (!isDigit(plain[end]))
            break;
    }
    return Decimal::parse(plain.left(end)).value_or(0);
}

QString Dec2Hex(qint64 number, int digits)
{
    // Keeps the low 32 bits, so -1 is FFFFFFFF, of which NullLead() leaves the last digits asked
    // for.
    const QString all = QString::number(static_cast<quint32>(number), 16).toUpper();
    return NullLead(all, digits > 0 ? std::min(digits, 8) : 2);
}

qint64 Hex2Dec(const QString& text)
{
    // A number too long for 64 bits also gives 0, as toLongLong() returns that on failure.
    return AllHex(text) ? text.toLongLong(nullptr, 16) : 0;
}

} // namespace orbelin
