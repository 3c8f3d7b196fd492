/*
 * Shows values through a mask and judges characters typed into one. The constructor splits the
 * codes from the mask and counts the digit places, and number formatting and the fit test rely on
 * those counts. Formatting branches on the type of the value; trimming and left alignment then
 * work on the finished text. Numbers are rounded before their digits are laid into the mask.
 */
#include "platform/values/picture.h"

#include "platform/values/character_classes.h"
#include "platform/values/fixed_text.h"
#include "platform/values/letter_case.h"

namespace orbelin {
namespace {

bool isDigitPlace(QChar place)
{
    return place == u'9' || place == u'#';
}

QChar capital(QChar letter)
{
    return capitals(letter).front();
}

/// Fills the places before the decimal sign from the right; the first place takes all that is left.
QString wholePart(QStringView mask, QString digits, bool negative, QChar group)
{
    const qsizetype firstPlace = std::ranges::find_if(mask, isDigitPlace) - mask.begin();
    QString text;
    for (qsizetype at = mask.size() - 1; at >= firstPlace; --at) {
        if (!isDigitPlace(mask[at]) && mask[at] != u',') {
            text.prepend(mask[at]);
        } else if (digits.isEmpty()) {
            // The minus takes the first free place left of the digits, even that of a comma, and
            // blanks fill the rest: -123 in "999,999" gives "   -123".
            text.prepend(std::exchange(negative, false) ? u'-' : u' ');
        } else if (mask[at] == u',') {
            text.prepend(group);
        } else {
            text.prepend(digits.back());
            digits.chop(1);
        }
    }
    // Leftover digits go in front, and counting on from the places already filled keeps the groups
    // in step: 1234567 in "999,999" leaves the 1 at place 6, a multiple of three, so a separator
    // comes before it.
    for (qsizetype place = mask.size() - mask.count(u',') - firstPlace; !digits.isEmpty(); ++place) {
        if (place % 3 == 0 && mask.contains(u','))
            text.prepend(group);
        text.prepend(digits.back());
        digits.chop(1);
    }
    // The minus is still pending only when no place was left for it; it then widens the text.
    return mask.left(firstPlace).toString() + (negative ? "-" : "") + text;
}

} // namespace

Picture::Picture(const QString& picture) : m_mask(picture)
{
    // The first blank ends the codes, and later blanks belong to the mask.
    if (picture.startsWith(u'@')) {
        m_codes = picture.section(u' ', 0, 0).mid(1).toUpper();
        m_mask = picture.section(u' ', 1);
    }
    bool inFraction = false;
    for (const QChar place : std::as_const(m_mask)) {
        inFraction = inFraction || place == u'.';
        if (isDigitPlace(place))
            ++(inFraction ? m_decimals : m_wholeDigits);
    }
}

Picture Picture::ofNumber(int width, int decimals)
{
    // Without room for a digit before it, the decimal sign is left out: (2, 2) gives "99".
    QString mask(width, u'9');
    if (decimals > 0 && decimals < width)
        mask[width - decimals - 1] = u'.';
    return Picture(mask);
}

QString Picture::format(const Value& value, NumberStyle numbers, DateStyle dates) const
{
    // Judged after rounding, so that 0.004 under "9.99" turns blank with "Z" as an exact 0 does.
    const bool roundsToZero = value.type() == ValueType::Number && m_wholeDigits + m_decimals > 0 &&
                              value.number().rounded(m_decimals).isZero();
    if (hasCode(u'Z') && (roundsToZero || value.isEmpty()))
        return QString(hasCode(u'T') ? 0 : m_mask.size(), u' ');

    QString text;
    switch (value.type()) {
    case ValueType::Text:
        text = formatText(value.text());
        break;
    case ValueType::Number:
        text = formatNumber(value.number(), numbers);
        break;
    case ValueType::Logical:
        text = QString(m_mask == u'Y' ? "NY" : "FT").at(value.logical() ? 1 : 0);
        break;
    case ValueType::Date:
        text = dateText(value.date(), dates);
        break;
    case ValueType::DateTime:
        text = dateTimeText(value.dateTime(), dates);
        break;
    }
    if (hasCode(u'T'))
        return trimBlanks(text);
    return hasCode(u'B') ? padRight(trimLeft(text), text.size()) : text;
}

// Rounding can add a digit: 999.996 in "999.99" becomes 1000.00, too wide for three places. A
// whole part of zero counts as no digit, so -0.5 fits "9.9" with the minus in the only place.
bool Picture::fits(const Decimal& number) const
{
    const Decimal shown = number.rounded(m_decimals);
    const Decimal whole = shown.abs().truncated();
    const qsizetype digits = whole.isZero() ? 0 : whole.toString().size();
    return m_mask.isEmpty() || digits + (shown < 0 ? 1 : 0) <= m_wholeDigits;
}

bool Picture::isFixed(qsizetype position) const
{
    return position < m_mask.size() && !QStringView(u"X!9#AN").contains(m_mask[position].toUpper());
}

std::optional<QChar> Picture::typed(QChar letter, qsizetype position) const
{
    if (!m_mask.isEmpty() && position >= m_mask.size())
        return std::nullopt;
    const QChar place = m_mask.isEmpty() ? u'X' : m_mask[position].toUpper();
    bool allowed = true;
    switch (place.unicode()) {
    case u'X':
    case u'!':
        break;
    case u'9':
        allowed = isDigit(letter);
        break;
    case u'#':
        allowed = isDigit(letter) || QStringView(u" +-").contains(letter);
        break;
    case u'A':
        allowed = letter.isLetter();
        break;
    case u'N':
        allowed = letter.isLetter() || isDigit(letter);
        break;
    default:
        // Compared with the mask itself, because `place` has been put in capitals.
        allowed = letter == m_mask[position];
    }
    if (!allowed)
        return std::nullopt;
    return place == u'!' || hasCode(u'!') ? capital(letter) : letter;
}

QString Picture::formatText(const QString& text) const
{
    const QString letters = hasCode(u'!') ? capitals(text) : text;
    if (m_mask.isEmpty())
        return letters;

    QString shown = m_mask;
    qsizetype next = 0;
    for (qsizetype at = 0; at < m_mask.size(); ++at) {
        if (isFixed(at)) {
            // Without "R" the text holds this character too, so it is skipped there: "12:34" stays
            // "12:34" under "99:99". With "R", "1234" gives the same result.
            next += hasCode(u'R') ? 0 : 1;
            continue;
        }
        const QChar letter = next < letters.size() ? letters[next] : u' ';
        shown[at] = m_mask[at] == u'!' ? capital(letter) : letter;
        ++next;
    }
    return shown;
}

QString Picture::formatNumber(const Decimal& number, NumberStyle style) const
{
    if (m_wholeDigits + m_decimals == 0)
        return xSTR(number, 0, style.point);

    const Decimal shown = number.rounded(m_decimals);
    // Taken after rounding, so that -0.004 with two decimals shows no minus.
    const bool negative = shown < 0;
    const QString plain = shown.abs().toString(m_decimals);
    QString whole = plain.section(u'.', 0, 0);
    const int wholeRoom = m_wholeDigits - (negative ? 1 : 0);
    // The zeros leave a place for the minus: -5 in "9999" becomes "-005". Without "L", a lone 0
    // gives way when it has no place, so -0.5 in "9.99" becomes "-,50" with the default signs.
    if (hasCode(u'L'))
        whole = whole.rightJustified(wholeRoom, u'0');
    else if (whole == u'0' && wholeRoom <= 0 && m_decimals > 0)
        whole.clear();

    const qsizetype point = m_mask.contains(u'.') ? m_mask.indexOf(u'.') : m_mask.size();
    QString text = wholePart(QStringView(m_mask).left(point), whole, negative, style.group);
    // The decimals are the last characters of `plain`: 12.5 with two decimals is "12.50", so
    // copying starts at index 3.
    qsizetype nextDecimal = plain.size() - m_decimals;
    for (qsizetype at = point; at < m_mask.size(); ++at) {
        if (at == point)
            text += style.point;
        else
            text += isDigitPlace(m_mask[at]) ? plain[nextDecimal++] : m_mask[at];
    }
    return text;
}

QString xTransform(const Decimal& number, const QString& mask)
{
    return trimBlanks(Picture(mask).format(number));
}

} // namespace orbelin
