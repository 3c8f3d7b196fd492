#pragma once

#include "platform/values/decimal.h"

namespace orbelin {

/// Exactly `width` characters: filled up, or cut at the end.
QString padRight(const QString& text, qsizetype width, QChar fill = u' ');
QString padLeft(const QString& text, qsizetype width, QChar fill = u' ');
QString padCentre(const QString& text, qsizetype width, QChar fill = u' ');

/// These remove blanks only; QString::trimmed() also takes tabs and line breaks.
QString trimRight(QString text);
QString trimLeft(const QString& text);
QString trimBlanks(const QString& text);

/// The trimmed text with blanks before it up to `width`; never cut.
QString AlignR(const QString& text, qsizetype width);

/// A code: the trimmed text with zeros before it, of which the last `length` characters are kept. A length of 0 means
/// the text's own, blanks included.
QString NullLead(const QString& text, qsizetype length = 0);
/// 20 in six positions is "000020".
QString NullLead(const Decimal& number, qsizetype length);

/// The key under which 8-digit numbers sort from high to low.
QString ReverseOrder(const QString& number);

} // namespace orbelin
