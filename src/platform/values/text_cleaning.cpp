/*
 * Normalises texts by trimming, changing case and replacing or removing characters; each function
 * works on a copy and leaves its argument alone.
 */
#include "platform/values/text_cleaning.h"

#include "platform/values/fixed_text.h"
#include "platform/values/letter_case.h"

namespace orbelin {
namespace {

// Replaces one character by one, so the length stays the same. `to` needs a character at each
// index of `from`.
void translate(QString& text, const QString& from, const QString& to)
{
    for (QChar& letter : text) {
        if (const qsizetype at = from.indexOf(letter); at >= 0)
            letter = to[at];
    }
}

} // namespace

QString UT(const QString& text)
{
    return capitals(trimBlanks(text));
}

QString firstUpper(const QString& text)
{
    // Empty parts are kept, so double blanks survive: "DE  HAAN" becomes "De  Haan".
    QStringList words = trimBlanks(text).toLower().split(u' ');
    for (QString& word : words)
        word = capitals(word.left(1)) + word.mid(1);
    return words.join(u' ');
}

QString StripText(const QString& text, qsizetype maxLength)
{
    // The cut comes first, so the result can exceed the limit: "a\nb" cut to 3 becomes "a. b".
    QString line = maxLength > 0 ? text.left(maxLength) : text;
    return line.replace("\r\n", ". ").replace(u'\n', ". ").remove(u'\r');
}

QString StripSpaces(const QString& text)
{
    return padRight(QString(text).remove(u' '), text.size());
}

QString StripPoints(const QString& text)
{
    return padRight(QString(text).remove(u'.'), text.size());
}

QString Strip_IsGelijkAan(const QString& text)
{
    // The sign is looked for before trimming, so one that follows a blank stays.
    return trimBlanks(text.startsWith(u'=') ? text.mid(1) : text);
}

QString Check_Xml_Waarde(const QString& text)
{
    return QString(text).replace(u'&', u' ');
}

QString clearText(const QString& text, ClearedCase kind)
{
    static const QString special = "êéèëàâäûîïçùüöô><±ß²@&'°";
    static const QString plain = "eeeeaaauiicuuoo+-+B2^   ";

    QString result = text;
    if (kind == ClearedCase::Small) {
        result = result.toLower();
        translate(result, special, plain.toLower());
    } else {
        if (kind == ClearedCase::Capitals)
            result = capitals(result);
        // Two passes keep the case of each letter: "É" becomes "E" here and "é" becomes "e" in the
        // next.
        translate(result, capitals(special), capitals(plain));
        translate(result, special, plain);
    }
    return result.replace(u'€', "euro").replace(u'…', u' ');
}

} // namespace orbelin
