#pragma once

#include "platform/values/decimal.h"

namespace orbelin {

/// 0 to 9 only; QChar::isDigit() also accepts the digits of other scripts.
constexpr bool isDigit(QChar letter)
{
    return letter >= u'0' && letter <= u'9';
}

/// These test the trimmed text; the empty text passes.
bool AllDigit(const QString& text);
bool AllHex(const QString& text);
/// Letters, digits, blanks and points. Everything passes while the setting `noinputcheck` is on.
/// One of the named procedures that the program offers; nothing in the program calls it now.
bool AllAlpha(const QString& text, bool noinputcheck);

QString OnlyDigits(const QString& text);
/// The number that the digits spell, 0 when there are none.
Decimal OnlyDigitsValue(const QString& text);
/// The letters.
QString OnlyChars(const QString& text);
/// The letters and digits, in capitals.
QString OnlyAlpha(const QString& text);

} // namespace orbelin
