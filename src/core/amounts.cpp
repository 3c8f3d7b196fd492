/*
 * Small price and percentage calculations that keep no state. Each one settles a zero divisor
 * before it divides, and the rounding differs per function, so a caller that chains them should
 * mind where decimals are dropped.
 */
#include "core/amounts.h"

#include "core/global_settings.h"
#include "platform/values/number_text.h"

namespace orbelin {

Decimal marginPercent(const Decimal& sale, const Decimal& cost)
{
    if (cost.isZero())
        return 0;
    return (sale * 100 / cost - 100).rounded(2);
}

Decimal MinPercent(const Decimal& amount, const Decimal& percentage)
{
    return PlusPercent(amount, -percentage).rounded(5);
}

Decimal PlusPercent(const Decimal& amount, const Decimal& percentage)
{
    return amount + amount * percentage * 0.01_d;
}

Decimal BerekenPercent(const Decimal& oldAmount, const Decimal& newAmount, bool ratio)
{
    // The order matters: two zero amounts give 0, not 100. From 80 to 100 gives 25, or 125 with
    // ratio.
    if (newAmount.isZero())
        return 0;
    if (oldAmount.isZero())
        return 100;
    return (newAmount * 100 / oldAmount - (ratio ? 0 : 100)).rounded(2);
}

Decimal ZeroIsOne(const Decimal& quantity)
{
    return quantity.isZero() ? 1 : quantity;
}

Decimal piecesPerPrice(const QString& unit)
{
    const Decimal pieces = xVAL(unit);
    return pieces > 0 ? pieces : Decimal(0);
}

Decimal PrEH(const Context& ctx, const Decimal& price, const QString& unit)
{
    const Decimal pieces = ctx.ms.ms_aant ? piecesPerPrice(unit) : 0;
    // A price of 250 with unit "100" gives 2.5; without a usable number the price stays as it is.
    return pieces.isZero() ? price : price / pieces;
}

QString prijstype(int kind)
{
    return QStringList{"", "SPECIALE PRIJS", "PROMOTIE PRIJS"}.value(kind, "Onbekend");
}

} // namespace orbelin
