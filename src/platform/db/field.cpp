/*
 * Brings values into the form in which a field stores them. AnyField::fit() refuses a wrong type,
 * then cuts text, rounds numbers and drops milliseconds, and throws Overflow for what the field
 * cannot hold. The text helpers also serve expressions.
 */
#include "platform/db/field.h"

#include "platform/db/error.h"
#include "platform/db/table.h"
#include "platform/values/characters.h"
#include "platform/values/fixed_text.h"

namespace orbelin::db {

namespace {

QString fullName(const AnyField& field)
{
    return QString("%1.%2").arg(field.table->name(), field.name);
}

QString fitText(QString text, int width)
{
    text = storableText(std::move(text));
    // A cut never splits a surrogate pair: if the last unit within `width` opens one, it goes too.
    // Blanks are trimmed afterwards because the cut can expose them: "ab cd" at width 3 becomes
    // "ab".
    if (width > 0 && text.size() > width)
        text.truncate(text.at(width - 1).isHighSurrogate() ? width - 1 : width);
    return withoutTrailingBlanks(std::move(text));
}

} // namespace

QString storableText(QString text)
{
    if (text.contains(QChar(0)))
        text.replace(QChar(0), u' ');
    return withoutLoneSurrogates(std::move(text));
}

QString withoutTrailingBlanks(QString text)
{
    return trimRight(std::move(text));
}

bool AnyField::holds(const Decimal& number) const
{
    // The limit is 10 to the power width - decimals. With width 6 and decimals 2 it is 10000:
    // 9999.99 fits, but 9999.996 rounds to 10000.00 and does not.
    qint64 limit = 1;
    for (int digit = decimals; digit < width; ++digit)
        limit *= 10;
    return number.rounded(decimals).abs() < limit;
}

Value AnyField::fit(Value value) const
{
    if (value.type() != type)
        throw TypeMismatch(QString("%1: verkeerd type (%2)").arg(fullName(*this), value.toString()).toStdString());
    switch (type) {
    case ValueType::Text:
        return fitText(value.text(), width);
    case ValueType::Number:
        if (!holds(value.number()))
            throw Error(Error::Overflow, fullName(*this) + " = " + value.toString());
        return value.number().rounded(decimals);
    case ValueType::Date:
        // An empty date passes.
        if (!value.isEmpty() && (value.date() <= QDate(1, 1, 1) || value.date().year() > 9999))
            throw Error(Error::Overflow, fullName(*this) + " = " + value.toString());
        return value;
    case ValueType::DateTime:
        return value.isEmpty() ? value : value.dateTime().addMSecs(-value.dateTime().time().msec());
    case ValueType::Logical:
        break;
    }
    return value;
}

} // namespace orbelin::db
