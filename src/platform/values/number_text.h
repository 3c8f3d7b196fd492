#pragma once

#include "platform/values/decimal.h"

namespace orbelin {

/// The signs with which a number is shown; the defaults give 1.234,56.
struct NumberStyle {
    QChar point = u',';
    QChar group = u'.';
};

/// Rounded to `decimals`, with the thousands set apart: "1.234,50".
QString groupedNumber(const Decimal& number, int decimals, NumberStyle style = {});

/// Right-aligned in `width`, as in keys and fixed-width files. A number that is too wide first gives up decimals and
/// then becomes asterisks.
QString fixedNumber(const Decimal& number, int width = 10, int decimals = 0, QChar point = u'.');

/// The shortest form, of at most 8 and at least `minDecimals` decimals. Thousands are set apart by points, or by commas
/// when the point is the decimal sign.
QString xSTR(const Decimal& number, int minDecimals = 0, QChar point = u'.', bool thousands = false);

/// The number with which the text starts, 0 when there is none. With a decimal sign given, the other of "." and "," is
/// skipped as group separator; without one, either is the decimal sign.
Decimal xVAL(const QString& text, QChar point = {});

/// The last `digits` (at most 8) hexadecimal digits; a negative number in two's complement.
QString Dec2Hex(qint64 number, int digits = 2);
/// 0 for anything but hexadecimal digits.
qint64 Hex2Dec(const QString& text);

} // namespace orbelin
