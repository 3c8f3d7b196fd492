/*
 * Counts, cuts and repairs UTF-16 text by whole characters, never splitting a surrogate pair.
 * Positions in characters are turned into positions in units by walking from the start, so the
 * cost grows with the distance.
 */
#include "platform/values/characters.h"

#include <QStringDecoder>

namespace orbelin {

qsizetype characterCount(QStringView text)
{
    qsizetype count = text.size();
    for (qsizetype unit = 0; unit + 1 < text.size(); ++unit) {
        if (text[unit].isHighSurrogate() && text[unit + 1].isLowSurrogate()) {
            --count;
            ++unit;
        }
    }
    return count;
}

qsizetype unitOfCharacter(QStringView text, qsizetype index)
{
    qsizetype unit = 0;
    // Stops at the end of the text, so an index past it gives the size and not an invalid
    // position.
    for (; index > 0 && unit < text.size(); --index)
        unit += unitsAt(text, unit);
    return unit;
}

QString characters(QStringView text, qsizetype from, qsizetype count)
{
    const qsizetype start = unitOfCharacter(text, std::max<qsizetype>(from, 0));
    if (count < 0)
        return text.mid(start).toString();
    // The second walk starts at `start`, which turns the count of characters into a length in
    // units.
    return text.mid(start, unitOfCharacter(text.mid(start), count)).toString();
}

bool hasLoneSurrogate(QStringView text)
{
    for (qsizetype unit = 0; unit < text.size(); ++unit) {
        if (!text[unit].isSurrogate())
            continue;
        if (unitsAt(text, unit) == 1)
            return true;
        // Steps over the low half, which would otherwise be taken for a lone surrogate.
        ++unit;
    }
    return false;
}

QString withoutLoneSurrogates(QString text)
{
    if (!hasLoneSurrogate(text))
        return text;
    for (qsizetype unit = 0; unit < text.size(); ++unit) {
        if (!text[unit].isSurrogate())
            continue;
        if (unitsAt(text, unit) == 2)
            ++unit;
        else
            text[unit] = QChar::ReplacementCharacter;
    }
    return text;
}

QString fromStoredUtf8(const char* text, qsizetype bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(text, bytes));
}

} // namespace orbelin
