/*
 * Governs what an input box shows, which edits it takes and what value its text gives. settle()
 * must come first, as it fixes the type, length and digits that the other methods use. show()
 * makes the text for a value and keeps it in m_accepted; validate() tidies each edit by type and
 * keeps the result there in turn, so that it can compare the next edit with the last good text.
 * read() turns the text back into a value.
 */
#include "ui/input_format.h"

#include "platform/values/letter_case.h"
#include "platform/values/picture.h"

namespace orbelin {

namespace {

constexpr DateStyle shortDates{.century = false};

bool isDigit(QChar letter)
{
    return letter >= u'0' && letter <= u'9';
}

/// Any separator becomes a point, and the points after day and month come by themselves.
std::optional<QString> tidyDate(const QString& typed, bool typingAtEnd)
{
    QStringList parts{QString()};
    for (const QChar letter : typed) {
        // The year is the third group, and a separator after it is refused.
        const bool inYear = parts.size() == 3;
        if (QStringView(u".,/- ").contains(letter)) {
            if (inYear)
                return {};
            parts.append(QString());
        } else if (!isDigit(letter)) {
            // Only when typing at the end does a third digit open a new group: "311299" grows into
            // "31.12.99". During an edit further back the digits stay in their own group.
            return {};
        } else if (typingAtEnd && !inYear && parts.back().size() == 2) {
            parts.append(letter);
        } else {
            parts.back() += letter;
        }
    }
    return parts.back().size() <= 4 && typed.size() <= 11 ? std::optional(parts.join('.')) : std::nullopt;
}

} // namespace

QString screenText(const Value& value, int decimals, bool thousands)
{
    switch (value.type()) {
    case ValueType::Number:
        // The blanks between groups are for the eye; read() and tidyNumber() take them out again.
        return thousands ? groupedNumber(value.number(), decimals, {u'.', u' '}) : value.number().toString(decimals);
    case ValueType::Date:
        return dateText(value.date(), shortDates);
    case ValueType::DateTime:
        return dateTimeText(value.dateTime(), shortDates);
    default:
        return value.toString();
    }
}

void InputFormat::settle(ValueType type, const db::AnyField* field, bool wholeNumber)
{
    m_type = type;
    const bool masked = !m_wishes.mask.isEmpty();
    if (type != ValueType::Number) {
        const int ofField = field ? field->width : 0;
        // A mask outranks the longest length wished. If both the wish and the field set a length,
        // the smaller holds: a mask of 6 over a field of 10 gives 6. With neither the length is 0,
        // which means no limit.
        const int wished = masked ? static_cast<int>(m_wishes.mask.size()) : m_wishes.maxLength;
        m_length = wished > 0 && ofField > 0 ? std::min(wished, ofField) : std::max(wished, ofField);
        return;
    }
    // Without mask, field or whole number, up to 4 decimals may be typed, and show() fits the
    // number shown to the value.
    m_freeDecimals = !masked && !field && !wholeNumber;
    if (masked) {
        const Picture picture(m_wishes.mask);
        m_wholeDigits = picture.wholeDigits();
        m_decimals = picture.decimals();
    } else {
        m_decimals = field ? field->decimals : wholeNumber ? 0 : 4;
        // The width of a field counts digits without the point: width 8 with 2 decimals leaves 6
        // whole digits, and length() gives 9.
        m_wholeDigits = field ? field->width - field->decimals : 9;
    }
}

int InputFormat::length() const
{
    switch (m_type) {
    case ValueType::Number:
        return m_wholeDigits + (m_decimals > 0 ? m_decimals + 1 : 0);
    case ValueType::Date:
        return 10;
    case ValueType::DateTime:
        return 19;
    default:
        return m_length;
    }
}

bool InputFormat::isFixed(qsizetype position) const
{
    // Fixed characters exist for text alone; for other types the mask puts none into the typed
    // text.
    return m_type == ValueType::Text && position < m_wishes.mask.size() &&
           !QStringView(u"X!9#AN").contains(m_wishes.mask[position]);
}

bool InputFormat::hasFixedCharacters() const
{
    for (qsizetype position = 0; position < m_wishes.mask.size(); ++position) {
        if (isFixed(position))
            return true;
    }
    return false;
}

bool InputFormat::isFull(const QString& text) const
{
    // With decimals, the number is full once they are all typed, as whole digits can still be
    // followed by a point.
    if (m_type == ValueType::Number && m_decimals > 0)
        return text.contains('.') && text.section('.', 1).size() == m_decimals;
    if (m_type == ValueType::Date)
        return text.section('.', 2).size() == 2;
    // A minus takes no room: "-123" fills a whole number of 3 digits.
    return length() > 0 && text.size() - (m_type == ValueType::Number ? text.count('-') : 0) >= length();
}

QString InputFormat::show(const Value& value)
{
    int decimals = m_decimals;
    // Shows at least 2 and at most 4 decimals here, so 1.5 appears as 1.50.
    if (m_freeDecimals && value.type() == ValueType::Number)
        decimals = std::clamp(value.number().decimals(), 2, m_decimals);
    m_accepted = m_wishes.blankWhenZero && value.isEmpty() ? QString()
                                                           : screenText(value, decimals, m_wishes.mask.contains(','));
    return m_accepted;
}

std::optional<Value> InputFormat::read(const QString& text, QDate today) const
{
    switch (m_type) {
    case ValueType::Number:
        return xVAL(QString(text).remove(' '), u'.');
    case ValueType::Date:
        return parseDate(text, today);
    case ValueType::DateTime:
        return parseDateTime(text, today);
    case ValueType::Logical:
        // One such letter anywhere makes it true; any other text, also an empty one, is false.
        return text.contains(QRegularExpression("[TtYyJj]"));
    default:
        return db::withoutTrailingBlanks(text);
    }
}

QValidator::State InputFormat::validate(QString& text, int& cursor) const
{
    // Lets the text set by show() pass untouched, even if a stored value does not fit the mask.
    if (text == m_accepted)
        return Acceptable;
    // Noted before tidying, which may add separators; the cursor then moves to the new end.
    const bool atEnd = cursor >= text.size();
    std::optional<QString> tidy = text;
    if (m_type == ValueType::Number)
        tidy = tidyNumber(text, cursor);
    else if (m_type == ValueType::Date)
        tidy = tidyDate(text, atEnd);
    else if (m_type == ValueType::Text)
        tidy = tidyText(text);

    // A stored text that breaks the rules can still be shortened.
    const bool shortened = m_type == ValueType::Text && text.size() == m_accepted.size() - 1 && text.size() > 1;
    if (!tidy && !shortened)
        return Invalid;
    text = m_accepted = tidy.value_or(text);
    if (atEnd)
        cursor = static_cast<int>(text.size());
    return Acceptable;
}

std::optional<QString> InputFormat::tidyText(const QString& typed) const
{
    const QString& mask = m_wishes.mask;
    const Picture picture(mask);
    // Built anew from the first character at each edit, so text tidied before has to come through
    // again, separators and padding included.
    QString text;
    for (const QChar letter : m_wishes.upper ? capitals(typed) : typed) {
        // A blank typed where a separator is due is dropped, unless the separator is itself a
        // blank.
        if (isFixed(text.size()) && letter == u' ' && mask[text.size()] != u' ')
            continue;
        // Puts in the separators that were not typed: with the mask "99.99", a 3 after "12" gives
        // "12.3".
        while (isFixed(text.size()) && mask[text.size()] != letter)
            text += mask[text.size()];

        // Looks for the typed character further on in the mask: with "99.99", a point after "1"
        // pads the group and gives "1 .".
        const qsizetype ahead = mask.indexOf(letter, text.size());
        if (ahead >= 0 && isFixed(ahead)) // a separator typed early ends its group
            text = text.leftJustified(ahead) + letter;
        else if (m_wishes.digits && !isDigit(letter))
            return {};
        else if (text.size() >= mask.size() || letter == u' ')
            text += letter;
        else if (const std::optional<QChar> allowed = picture.typed(letter, text.size()))
            text += *allowed;
        else
            return {};
    }
    if (m_length > 0 && text.size() > m_length) {
        // What is pasted is cut to fit; what is typed into a full box is dropped.
        if (m_accepted.size() >= m_length && typed.size() == m_accepted.size() + 1)
            return {};
        text.truncate(m_length);
    }
    return text;
}

std::optional<QString> InputFormat::tidyNumber(QString typed, int& cursor) const
{
    typed.replace(',', '.');
    // Typing a point in "12.50" before the present one gives "12..50"; the new one goes, and the
    // cursor lands behind the point that stays.
    if (typed.count('.') == 2 && cursor > 0 && typed[cursor - 1] == u'.') {
        // The decimal sign, typed again, goes on to the decimals.
        typed.remove(cursor - 1, 1);
        cursor = static_cast<int>(typed.indexOf('.') + 1);
    }
    // A minus, wherever it is typed, turns the sign round.
    const bool negative = typed.count('-') % 2 == 1;
    // Counted before the signs and blanks are removed, as the cursor must go back by those in
    // front of it, less one for the minus put at the front. "12-" with the cursor at 3 becomes
    // "-12", still at 3.
    const QStringView before = QStringView(typed).left(cursor);
    cursor -= static_cast<int>(before.count(u'-') + before.count(u' ')) - (negative && cursor > 0 ? 1 : 0);
    typed.remove('-').remove(' ');

    if (typed.count('.') > 1 || !std::ranges::all_of(QString(typed).remove('.'), isDigit))
        return {};
    // The point comes by itself once the whole digits are used up: with 3 of them, "1234" becomes
    // "123.4". This happens only when typing at the end.
    if (!typed.contains('.') && typed.size() == m_wholeDigits + 1 && m_decimals > 0 && cursor >= typed.size())
        typed.insert(m_wholeDigits, '.');
    const qsizetype point = typed.indexOf('.');
    // One whole digit is allowed even when the format has none, so that "0.5" can be typed.
    if ((point < 0 ? typed.size() : point) > std::max(m_wholeDigits, 1))
        return {};
    // Surplus decimals are cut off, not rounded.
    if (point >= 0)
        typed.truncate(point + 1 + m_decimals);
    return negative ? '-' + typed : typed;
}

} // namespace orbelin
