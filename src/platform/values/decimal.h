#pragma once

#include <QString>

#include <compare>
#include <concepts>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace orbelin {

/// A division by zero, or a whole part of more digits than a Decimal holds.
struct ArithmeticError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The exact number behind all money, prices, quantities and rates: up to 37 digits, at most 28 of them decimals.
/// Sums and products are exact while they fit; what does not fit loses its last decimals, half away from zero.
class Decimal {
public:
    using Units = __int128;

    constexpr Decimal() = default;
    template <std::integral T>
    requires(!std::same_as<T, bool>) constexpr Decimal(T whole) : m_units(whole) {}
    Decimal(double) = delete;

    /// `units` x 10^-`scale`: fromUnits(1250, 2) is 12.50.
    static constexpr Decimal fromUnits(Units units, int scale)
    {
        Decimal number;
        number.m_units = units;
        number.m_scale = scale;
        return number;
    }
    /// Reads a sign, digits and a decimal point; anything else gives nothing.
    static std::optional<Decimal> parse(std::string_view text);
    static std::optional<Decimal> parse(const QString& text);

    /// The value in steps of 10^-`scale`, rounded half away from zero.
    Units units(int scale) const;
    /// The fewest decimals that show the value exactly.
    int decimals() const;
    /// Whether it is held in at most that many decimals, so that units(decimals) is the value itself, unrounded.
    constexpr bool heldIn(int decimals) const { return m_scale <= decimals; }
    constexpr bool isZero() const { return m_units == 0; }
    constexpr int sign() const { return (m_units > 0) - (m_units < 0); }

    /// Half away from zero; negative `decimals` round to tens, hundreds and so on.
    Decimal rounded(int decimals = 0) const;
    Decimal truncated(int decimals = 0) const;
    Decimal floor() const;
    Decimal ceiling() const;
    constexpr Decimal abs() const { return m_units < 0 ? -*this : *this; }
    /// The whole part.
    qint64 toInt() const;

    /// With a decimal point and without trailing zeros: "12.5".
    QString toString() const;
    /// Rounded to exactly that many decimals: "12.50".
    QString toString(int decimals) const;

    constexpr Decimal operator-() const { return fromUnits(-m_units, m_scale); }
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b) { return a + -b; }
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    /// The remainder, with the sign of the divisor.
    friend Decimal operator%(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
    Decimal& operator/=(const Decimal& other) { return *this = *this / other; }

    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

private:
    Units m_units = 0;
    int m_scale = 0;
};

std::ostream& operator<<(std::ostream& stream, const Decimal& number);

/// An exact literal: 40.3399_d.
constexpr Decimal operator""_d(const char* digits)
{
    Decimal::Units units = 0;
    int scale = 0;
    for (bool fraction = false; *digits != 0; ++digits) {
        if (*digits == '.') {
            fraction = true;
        } else if (*digits != '\'') {
            units = units * 10 + (*digits - '0');
            scale += fraction ? 1 : 0;
        }
    }
    return Decimal::fromUnits(units, scale);
}

} // namespace orbelin
