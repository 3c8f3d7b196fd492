/*
 * Small text routines for memos, names, numbers and keys. xMEMLINES() and xMLINE() share
 * linesOf(), so a number from 1 up to the count is a line that exists. They return a new value,
 * except trim_object(), which changes the caller's record.
 */
#include "core/texts.h"

#include "platform/values/fixed_text.h"
#include "platform/values/letter_case.h"

namespace orbelin {

namespace {

QStringList linesOf(const QString& text)
{
    QStringList lines = QString(text).replace("\r\n", "\n").split('\n');
    // Splitting gives at least one element, so last() is valid even for an empty text, which ends
    // up with 0 lines. Just one closing line end is dropped: "a\n\n" has 2 lines.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

QString nullTrim(const QString& number)
{
    const QString text = trimRight(number);
    // "0070" gives "70". A leading blank ends the search at once, so zeros after it stay.
    const auto first = std::ranges::find_if(text, [](QChar digit) { return digit != '0'; });
    return trimBlanks(first == text.end() ? text : text.mid(first - text.begin()));
}

int xMEMLINES(const QString& text)
{
    return int(linesOf(text).size());
}

QString xMLINE(const QString& text, int number)
{
    return linesOf(text).value(number - 1);
}

bool illegalChar(const Value& value)
{
    const auto isAllowed = [](QChar letter) {
        // The range leaves out control characters and everything after 'z', such as '{' and '~'.
        // Of the accented letters just those listed pass: 'É' does, 'é' does not.
        return (letter >= ' ' && letter <= 'z') || QStringView(u"ëïËÏ£É€").contains(letter);
    };
    return value.type() == ValueType::Text && !std::ranges::all_of(value.text(), isAllowed);
}

QString LowerHL(const QString& name)
{
    QStringList words = trimBlanks(name).toLower().split(' ');
    for (QString& word : words)
        word = capitals(word.left(1)) + word.mid(1);
    return words.join(' ');
}

QString Puntjes(const QString& text)
{
    QString rest = text;
    // The first character goes whatever it is: "Jan..," becomes "Jan", but "Jan" becomes "Ja".
    do {
        rest.chop(1);
    } while (rest.endsWith('.'));
    return trimBlanks(rest);
}

QString textVertical(const QString& text)
{
    QString column;
    for (const QChar letter : trimRight(text))
        column += letter + QString("\r\n");
    return column;
}

QString Remove_Mailto(const QString& address)
{
    const QString scheme = "mailto:";
    return address.startsWith(scheme, Qt::CaseInsensitive) ? address.mid(scheme.size()) : address;
}

Value CharEmpty(const Value& value)
{
    return value.isEmpty() ? Value("") : value;
}

db::Row& trim_object(db::Row& record)
{
    for (const db::AnyField* field : record.table().fields()) {
        const Value& value = record.value(*field);
        // Fields without a trailing blank are skipped, so they are not set again needlessly.
        if (value.type() != ValueType::Text || !value.text().endsWith(' '))
            continue;
        QString text = value.text();
        while (text.endsWith(' '))
            text.chop(1);
        record.setValue(*field, text);
    }
    return record;
}

} // namespace orbelin
