#pragma once

#include <QString>

/// Texts as characters, which is what both database engines count: a pair of surrogates is one character.
namespace orbelin {

/// The number of characters.
qsizetype characterCount(QStringView text);
/// Up to `count` characters from character `from`, counted from 0; a negative count takes the rest.
QString characters(QStringView text, qsizetype from, qsizetype count = -1);
/// The position of character `index` in the UTF-16 text, or its size when the text is shorter.
qsizetype unitOfCharacter(QStringView text, qsizetype index);
/// The UTF-16 units of the character at `unit`: 2 for a pair of surrogates, else 1.
inline qsizetype unitsAt(QStringView text, qsizetype unit)
{
    return text[unit].isHighSurrogate() && unit + 1 < text.size() && text[unit + 1].isLowSurrogate() ? 2 : 1;
}

/// Whether the text holds a surrogate without its other half, which is no character at all.
bool hasLoneSurrogate(QStringView text);
/// Each surrogate without its other half becomes U+FFFD, the replacement character.
QString withoutLoneSurrogates(QString text);

/// Decodes UTF-8 as it was stored, a byte order mark at the start included, which QString::fromUtf8 leaves out.
QString fromStoredUtf8(const char* text, qsizetype bytes);

} // namespace orbelin
