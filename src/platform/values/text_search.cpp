/*
 * Matches texts against wildcard patterns and term lists, picks words out of them and recognises
 * translated texts. The functions keep no state between calls, and the two word functions share
 * one way of splitting, so their counts and numbers agree.
 */
#include "platform/values/text_search.h"

#include "platform/values/characters.h"

#include <QStringList>

namespace orbelin {

/// On a mismatch only the latest "*" takes one more character, so no pattern needs exponential time.
bool LK(QStringView pattern, QStringView text)
{
    // "?" takes one character, which may be a pair of surrogates; a "*" gives up its characters one by one.
    qsizetype inPattern = 0;
    qsizetype afterStar = -1;
    qsizetype starEnd = 0;
    for (qsizetype inText = 0; inText < text.size();) {
        const bool patternLeft = inPattern < pattern.size();
        if (patternLeft && pattern[inPattern] == u'*') {
            afterStar = ++inPattern;
            starEnd = inText;
        } else if (patternLeft && pattern[inPattern] == u'?') {
            ++inPattern;
            inText += unitsAt(text, inText);
        } else if (patternLeft && pattern[inPattern] == text[inText]) {
            ++inPattern;
            ++inText;
        } else if (afterStar >= 0) {
            // The pattern resumes after the star, whose run has grown by one character. With
            // "a*bc" and "abxbc", the "c" fails on "x", the run grows to "b" and then "bx", and
            // "bc" matches the end.
            inPattern = afterStar;
            starEnd += unitsAt(text, starEnd);
            inText = starEnd;
        } else {
            return false;
        }
    }
    // The text is used up, so what remains of the pattern may only be stars, which match nothing.
    return pattern.mid(inPattern).count(u'*') == pattern.size() - inPattern;
}

bool Bevat(const QString& terms, const QString& text)
{
    bool result = false;
    QChar joiner = u'|';
    QString term;
    // The added "|" closes the last term.
    for (const QChar letter : QString(terms + u'|')) {
        if (letter != u'&' && letter != u'|') {
            term += letter;
            continue;
        }
        const bool contained = !term.isEmpty() && text.contains(term);
        // There is no precedence: "a|b&c" means (a or b) and c. An empty term counts as not
        // contained, so "a&" is false.
        result = joiner == u'&' ? result && contained : result || contained;
        joiner = letter;
        term.clear();
    }
    return result;
}

namespace {

QStringList words(const QString& text, const QString& separator)
{
    return text.split(separator.isEmpty() ? QString(u' ') : separator, Qt::SkipEmptyParts);
}

} // namespace

int xGetWordCount(const QString& text, const QString& separator)
{
    return static_cast<int>(words(text, separator).size());
}

QString xGetWordNum(const QString& text, int number, const QString& separator)
{
    // A number below 1 gives an empty text too, as `value` returns a default for an index out of
    // range.
    return words(text, separator).value(number - 1);
}

bool IsVertaald(const QString& text)
{
    return !QStringView(text).trimmed().isEmpty() && !text.startsWith(u'$');
}

} // namespace orbelin
