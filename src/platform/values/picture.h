#pragma once

#include "platform/values/date_text.h"
#include "platform/values/number_text.h"
#include "platform/values/value.h"

namespace orbelin {

/// How a value is shown and what may be typed for it: a mask, optionally after "@", codes and a blank.
///
/// In the mask of a text, "X" is any character, "!" any character in capitals, "9" a digit, "#" a digit, blank or sign,
/// "A" a letter and "N" a letter or digit; other characters stand as they are ("99:99"). In the mask of a number, "9"
/// and "#" are digits, "." is the decimal sign and "," the group separator ("999,999.99"). A logical value shows as
/// "T" or "F", and with the mask "Y" as "Y" or "N".
///
/// Codes: "Z" blank when empty, "!" capitals, "T" trimmed, "B" left-aligned, "L" leading zeros, "R" the mask's own
/// characters are put between those of the text, which does not hold them.
class Picture {
public:
    Picture() = default;
    explicit Picture(const QString& picture);
    /// The mask of a number field: (8, 2) gives "99999.99".
    static Picture ofNumber(int width, int decimals);

    const QString& mask() const { return m_mask; }
    bool hasCode(QChar code) const { return m_codes.contains(code); }
    /// The places of a number's mask before and after the decimal sign; a minus takes one of the first.
    int wholeDigits() const { return m_wholeDigits; }
    int decimals() const { return m_decimals; }

    /// As wide as the mask. A number that is too wide is shown in full, so that no amount is ever lost.
    QString format(const Value& value, NumberStyle numbers = {}, DateStyle dates = {}) const;
    /// Whether the number can be shown without exceeding the mask.
    bool fits(const Decimal& number) const;

    /// Whether that place of a text's mask holds a character of its own, which typing skips.
    bool isFixed(qsizetype position) const;
    /// What a character typed at that place of a text becomes; nothing when it is not allowed there.
    std::optional<QChar> typed(QChar letter, qsizetype position) const;

private:
    QString formatText(const QString& text) const;
    QString formatNumber(const Decimal& number, NumberStyle style) const;

    QString m_codes;
    QString m_mask;
    int m_wholeDigits = 0;
    int m_decimals = 0;
};

/// The number through the mask, with a decimal comma and points between the thousands, trimmed.
QString xTransform(const Decimal& number, const QString& mask);

} // namespace orbelin
