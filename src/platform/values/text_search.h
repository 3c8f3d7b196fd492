#pragma once

#include <QString>

namespace orbelin {

/// Whether the whole text matches the pattern, in which "*" is any run of characters and "?" any one.
bool LK(QStringView pattern, QStringView text);
inline bool LK(const QString& pattern, const QString& text)
{
    return LK(QStringView(pattern), QStringView(text));
}

/// Whether the text contains the terms, which "&" (and) and "|" (or) join strictly from left to right.
bool Bevat(const QString& terms, const QString& text);

/// Only the separator splits words, and there are no empty words.
int xGetWordCount(const QString& text, const QString& separator);
/// The first word is 1; "" beyond the last.
QString xGetWordNum(const QString& text, int number, const QString& separator);

/// Whether a looked-up text is a real translation, and not the empty text or "$" and its key.
bool IsVertaald(const QString& text);

} // namespace orbelin
