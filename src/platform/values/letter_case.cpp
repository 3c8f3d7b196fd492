/*
 * Replaces small letters one for one, a to z by a fixed distance and accented ones by their
 * position in two parallel lists.
 */
#include "platform/values/letter_case.h"

namespace orbelin {

QString capitals(QString text)
{
    for (QChar& letter : text) {
        const char16_t code = letter.unicode();
        if (code >= u'a' && code <= u'z')
            letter = QChar(code - (u'a' - u'A'));
        else if (const qsizetype at = code < 0x80 ? -1 : QStringView(accentedSmallLetters).indexOf(letter); at >= 0)
            letter = QChar(accentedCapitals[at]);
    }
    return text;
}

} // namespace orbelin
