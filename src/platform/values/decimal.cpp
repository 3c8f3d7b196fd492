/*
 * Does decimal arithmetic on a whole number of units and a scale, the count of decimals, with
 * 12.50 held as 1250 and 2. Sums and products of small operands stay within 128 bits; larger ones
 * go through Wide, a 256-bit magnitude whose sign is kept apart. fitted() brings such a result
 * back to 37 digits and 28 decimals by dropping decimals, and throws ArithmeticError when there
 * are none left to drop. Parsing returns nothing for text it can't hold, where arithmetic would
 * throw.
 */
#include "platform/values/decimal.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>

namespace orbelin {
namespace {

using Units = Decimal::Units;
using Magnitude = unsigned __int128;

// Two numbers below 10^37 add up to less than 2 x 10^37, well within a signed 128-bit integer, so
// operator+ may add first and check the limit afterwards.
constexpr int maxDigits = 37;
constexpr int maxScale = 28;

constexpr auto powersOfTen = [] {
    // Runs up to 10^38, the highest power of ten that fits in 128 bits.
    std::array<Magnitude, maxDigits + 2> powers{1};
    for (size_t exponent = 1; exponent < powers.size(); ++exponent)
        powers[exponent] = powers[exponent - 1] * 10;
    return powers;
}();

constexpr Magnitude tenTo(int exponent)
{
    return powersOfTen[static_cast<size_t>(exponent)];
}

constexpr Magnitude limit = tenTo(maxDigits);

[[noreturn]] void throwOverflow()
{
    throw ArithmeticError("Getal te groot");
}

Magnitude magnitude(Units units)
{
    // The cast comes before the minus, because the lowest signed value has no positive counterpart
    // in its own type.
    return units < 0 ? -static_cast<Magnitude>(units) : static_cast<Magnitude>(units);
}

Units withSign(Magnitude size, bool negative)
{
    return negative ? -static_cast<Units>(size) : static_cast<Units>(size);
}

/// Two such numbers can be multiplied, or shifted by `smallShift` places and added, without leaving 37 digits.
bool isSmall(Units units)
{
    return magnitude(units) < tenTo(18);
}

constexpr int smallShift = 18;

int digitCount(Magnitude size)
{
    // Counts the powers of ten that are not above `size`: 999 has 1, 10 and 100 below it, so 3;
    // zero gives 0.
    return static_cast<int>(std::ranges::upper_bound(powersOfTen, size) - powersOfTen.begin());
}

Magnitude quotient(Magnitude dividend, Magnitude divisor)
{
    // When both fit in 64 bits, the much cheaper 64-bit division gives the same quotient.
    if (((dividend | divisor) >> 64) == 0)
        return static_cast<uint64_t>(dividend) / static_cast<uint64_t>(divisor);
    return dividend / divisor;
}

enum class Rounding { HalfAwayFromZero, TowardsZero };

Units withoutLastDigits(Units units, int count, Rounding rounding)
{
    // Even the largest 37-digit number is less than half of 10^38, so it rounds to 0.
    if (count > maxDigits)
        return 0;
    // Adding half before dividing rounds on the magnitude: 1250 without its last 2 digits is (1250
    // + 50) / 100 = 13.
    const Magnitude half = rounding == Rounding::HalfAwayFromZero ? tenTo(count) / 2 : 0;
    return withSign(quotient(magnitude(units) + half, tenTo(count)), units < 0);
}

Units withZerosAppended(Units units, int count)
{
    if (units == 0 || count == 0)
        return units;
    // Tested before multiplying, as the product itself could overflow unnoticed.
    if (count > maxDigits || magnitude(units) >= tenTo(maxDigits - count))
        throwOverflow();
    return units * static_cast<Units>(tenTo(count));
}

Decimal shortened(Units units, int scale, int decimals, Rounding rounding)
{
    if (decimals >= scale)
        return Decimal::fromUnits(units, scale);
    // Anything lower also ends in 0, and the bound keeps the subtraction and the negation below
    // from overflowing.
    decimals = std::max(decimals, -maxDigits - 1);
    const Units kept = withoutLastDigits(units, scale - decimals, rounding);
    if (decimals >= 0)
        return Decimal::fromUnits(kept, decimals);
    // Rounding 1250 to -2 decimals keeps 13 and puts the two zeros back, 1300.
    return Decimal::fromUnits(withZerosAppended(kept, -decimals), 0);
}

/// A magnitude of 256 bits: room for every exact product or sum before it is cut back to 37 digits.
struct Wide {
    // The default comparison follows the order of declaration, so `high` must stay before `low`.
    Magnitude high = 0;
    Magnitude low = 0;

    static Wide product(Magnitude a, Magnitude b)
    {
        const Magnitude aLow = static_cast<uint64_t>(a);
        const Magnitude bLow = static_cast<uint64_t>(b);
        // Both cross products and their sum fit in 128 bits as long as the factors stay below
        // 2^127, which 37-digit magnitudes do.
        const Magnitude middle = (a >> 64) * bLow + (b >> 64) * aLow;
        return Wide{(a >> 64) * (b >> 64), aLow * bLow} + Wide{middle >> 64, middle << 64};
    }

    Wide operator+(const Wide& other) const
    {
        // Unsigned addition wraps around, so a sum below one of its terms means a carry into
        // `high`.
        const Magnitude sum = low + other.low;
        return {high + other.high + (sum < low ? 1 : 0), sum};
    }
    // The left side must be the larger one, since a magnitude can't go below zero.
    Wide operator-(const Wide& other) const { return {high - other.high - (low < other.low ? 1 : 0), low - other.low}; }
    auto operator<=>(const Wide&) const = default;

    /// Returns the digit that was dropped.
    int dropLastDigit()
    {
        // Long division by ten from the top down: the remainder of each part goes in front of the
        // next 64 bits.
        const Magnitude upper = ((high % 10) << 64) | (low >> 64);
        const Magnitude lower = ((upper % 10) << 64) | static_cast<uint64_t>(low);
        high /= 10;
        low = ((upper / 10) << 64) | (lower / 10);
        return static_cast<int>(lower % 10);
    }
};

Wide aligned(Units units, int shift)
{
    return Wide::product(magnitude(units), tenTo(shift));
}

/// Gives up decimals until the number fits.
Decimal fitted(Wide size, int scale, bool negative)
{
    int dropped = 0;
    // Rounding looks at the last dropped digit alone and is applied once, at the end, so no digit
    // is rounded twice. The test already includes that step up: 37 nines that round up would reach
    // the limit, so one more decimal has to go.
    for (; scale > maxScale || size + Wide{0, dropped >= 5 ? 1U : 0U} >= Wide{0, limit}; --scale) {
        if (scale == 0)
            throwOverflow();
        dropped = size.dropLastDigit();
    }
    return Decimal::fromUnits(withSign(size.low + (dropped >= 5 ? 1 : 0), negative), scale);
}

/// `units` has `scale` decimals, and zeros fill those up to `decimals`.
QString written(Units units, int scale, int decimals)
{
    std::array<char, 48> buffer{};
    char* const end = buffer.data() + buffer.size();
    char* first = end;
    Magnitude rest = magnitude(units);
    // Digits come out last first, so the buffer fills from its end. Running to place `scale` gives
    // small numbers their leading zeros: 5 with scale 2 becomes 0.05.
    for (int place = 0; rest != 0 || place <= scale; ++place) {
        if (place == scale && decimals > 0)
            *--first = '.';
        const Magnitude higher = quotient(rest, 10);
        *--first = static_cast<char>('0' + static_cast<int>(rest - higher * 10));
        rest = higher;
    }
    if (units < 0)
        *--first = '-';
    QString text = QString::fromLatin1(first, end - first);
    // With scale 0 the point was written at the very end, so 12 in two decimals is "12." before
    // the zeros make it "12.00".
    if (decimals > scale)
        text.resize(text.size() + decimals - scale, u'0');
    return text;
}

} // namespace

std::optional<Decimal> Decimal::parse(std::string_view text)
{
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);

    Magnitude size = 0;
    int scale = 0;
    bool inFraction = false;
    bool hasDigit = false;
    std::optional<int> firstDropped;
    for (const char letter : text) {
        if (letter == '.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (letter < '0' || letter > '9')
            return std::nullopt;
        hasDigit = true;
        // Below 10^36 there is room for one more digit. After that, whole digits make the number
        // unreadable, while decimals are dropped and the first of them decides the rounding.
        if (size < tenTo(maxDigits - 1) && scale < maxScale) {
            size = size * 10 + static_cast<unsigned>(letter - '0');
            scale += inFraction ? 1 : 0;
        } else if (!inFraction) {
            return std::nullopt;
        } else if (!firstDropped) {
            firstDropped = letter - '0';
        }
    }
    // Rounding up 37 nines gives 10^37, one digit too many, so a decimal is given up; without one
    // the number doesn't fit.
    if (firstDropped.value_or(0) >= 5 && ++size == limit) {
        if (scale-- == 0)
            return std::nullopt;
        size /= 10;
    }
    // A sign or a point alone is no number, but "5." and ".5" are.
    return hasDigit ? std::optional(fromUnits(withSign(size, negative), scale)) : std::nullopt;
}

std::optional<Decimal> Decimal::parse(const QString& text)
{
    const QByteArray letters = text.toLatin1();
    return parse(std::string_view(letters.constData(), static_cast<size_t>(letters.size())));
}

Decimal::Units Decimal::units(int scale) const
{
    // More decimals than are held means appending zeros, which throws when the result would pass
    // 37 digits.
    if (scale >= m_scale)
        return withZerosAppended(m_units, scale - m_scale);
    return withoutLastDigits(m_units, m_scale - scale, Rounding::HalfAwayFromZero);
}

int Decimal::decimals() const
{
    int count = m_scale;
    for (Magnitude rest = magnitude(m_units); count > 0; --count) {
        const Magnitude higher = quotient(rest, 10);
        if (higher * 10 != rest)
            break;
        rest = higher;
    }
    return count;
}

Decimal Decimal::rounded(int decimals) const
{
    return shortened(m_units, m_scale, decimals, Rounding::HalfAwayFromZero);
}

Decimal Decimal::truncated(int decimals) const
{
    return shortened(m_units, m_scale, decimals, Rounding::TowardsZero);
}

Decimal Decimal::floor() const
{
    const Decimal whole = truncated();
    // Truncation goes towards zero, so -2.5 gives -2, which lies above it and is lowered to -3.
    return whole > *this ? whole - 1 : whole;
}

Decimal Decimal::ceiling() const
{
    return -(-*this).floor();
}

qint64 Decimal::toInt() const
{
    const Units whole = truncated().m_units;
    // The narrowing changes a value outside 64 bits, and the comparison reveals that.
    if (whole != static_cast<qint64>(whole))
        throwOverflow();
    return static_cast<qint64>(whole);
}

QString Decimal::toString() const
{
    return toString(decimals());
}

QString Decimal::toString(int decimals) const
{
    // Rounding first also clears the sign of what becomes zero: -0.004 in two decimals shows as
    // 0.00.
    const Decimal shown = rounded(decimals);
    return written(shown.m_units, shown.m_scale, decimals);
}

Decimal operator+(const Decimal& a, const Decimal& b)
{
    if (a.m_scale == b.m_scale && magnitude(a.m_units + b.m_units) < limit)
        return Decimal::fromUnits(a.m_units + b.m_units, a.m_scale);
    // From here on `a` has at least as many decimals as `b`, so only `b` needs shifting.
    if (a.m_scale < b.m_scale)
        return b + a;

    const int shift = a.m_scale - b.m_scale;
    if (shift <= smallShift && isSmall(a.m_units) && isSmall(b.m_units))
        return Decimal::fromUnits(a.m_units + b.m_units * static_cast<Units>(tenTo(shift)), a.m_scale);

    const Wide left = aligned(a.m_units, 0);
    const Wide right = aligned(b.m_units, shift);
    if ((a.m_units < 0) == (b.m_units < 0))
        return fitted(left + right, a.m_scale, a.m_units < 0);
    // Opposite signs: the smaller magnitude is taken from the larger, whose sign the result gets.
    if (left >= right)
        return fitted(left - right, a.m_scale, a.m_units < 0);
    return fitted(right - left, a.m_scale, b.m_units < 0);
}

Decimal operator*(const Decimal& a, const Decimal& b)
{
    const int scale = a.m_scale + b.m_scale;
    if (scale <= maxScale && isSmall(a.m_units) && isSmall(b.m_units))
        return Decimal::fromUnits(a.m_units * b.m_units, scale);
    return fitted(Wide::product(magnitude(a.m_units), magnitude(b.m_units)), scale, a.sign() != b.sign());
}

/// Long division, as many digits a step as 128 bits allow, until it comes out or the digits are used up.
Decimal operator/(const Decimal& a, const Decimal& b)
{
    if (b.isZero())
        throw ArithmeticError("Deling door nul");

    const Magnitude divisor = magnitude(b.m_units);
    Magnitude result = quotient(magnitude(a.m_units), divisor);
    Magnitude rest = magnitude(a.m_units) - result * divisor;
    int scale = a.m_scale - b.m_scale;
    // Most quotients come out within a few places, and stay small and quick that way.
    for (int wanted = 4; rest != 0 || scale < 0; wanted = maxDigits) {
        // A step may not take the scale past 28 or the result past 37 digits. The remainder is
        // below the divisor, so the last bound keeps it under 10^38 once multiplied.
        const int step =
            std::min({wanted, maxScale - scale, maxDigits - digitCount(result), maxDigits + 1 - digitCount(divisor)});
        if (step <= 0)
            break;
        // For 1 / 0.25 the units are 1 and 25 and the scale starts at -2. Four places give 10000 /
        // 25 = 400 at scale 2, which is 4.00.
        rest *= tenTo(step);
        const Magnitude digits = quotient(rest, divisor);
        result = result * tenTo(step) + digits;
        rest -= digits * divisor;
        scale += step;
    }
    // The digits ran out before the units place was reached, so the whole part is too long.
    if (scale < 0)
        throwOverflow();
    const Decimal exact = fitted({0, result + (rest * 2 >= divisor ? 1 : 0)}, scale, a.sign() != b.sign());
    return exact.truncated(exact.decimals());
}

Decimal operator%(const Decimal& a, const Decimal& b)
{
    if (b.isZero())
        throw ArithmeticError("Deling door nul");

    Decimal rest = a;
    // A smaller dividend is its own remainder. Otherwise `b` in the common scale is no larger than
    // `a` or keeps its own units, so it fits.
    if (a.abs() >= b.abs()) {
        const int scale = std::max(a.m_scale, b.m_scale);
        const Magnitude divisor = magnitude(b.units(scale));
        Magnitude size = magnitude(a.m_units) % divisor;
        // Brings down one decimal at a time and reduces it at once, which keeps the product within
        // 128 bits.
        for (int place = a.m_scale; place < scale; ++place)
            size = size * 10 % divisor;
        rest = Decimal::fromUnits(withSign(size, a.m_units < 0), scale);
    }
    // Moves the remainder to the divisor's side: -7 % 3 leaves -1, and -1 + 3 = 2.
    return rest.sign() == -b.sign() ? rest + b : rest;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b)
{
    if (a.m_scale == b.m_scale)
        return a.m_units <=> b.m_units;
    if (a.sign() != b.sign())
        return a.sign() <=> b.sign();

    const int scale = std::max(a.m_scale, b.m_scale);
    const Wide left = aligned(a.m_units, scale - a.m_scale);
    const Wide right = aligned(b.m_units, scale - b.m_scale);
    // Signs are equal here and the magnitudes have none, so for negative numbers the order is
    // reversed.
    return a.m_units < 0 ? right <=> left : left <=> right;
}

std::ostream& operator<<(std::ostream& stream, const Decimal& number)
{
    return stream << number.toString().toStdString();
}

} // namespace orbelin
