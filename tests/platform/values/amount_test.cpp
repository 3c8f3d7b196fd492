#include "platform/values/amount.h"

#include <gtest/gtest.h>

namespace orbelin {
namespace {

const QString eur = "EUR";
const QString bef = "BEF";
const QString usd = "USD";

TEST(Amount, AddsOnlyWithinOneCurrency)
{
    Amount total(eur);
    for (const Decimal& value : {12.34_d, -2.3_d, 0.005_d})
        total += Amount(value, eur);
    EXPECT_EQ(total, Amount(10.045_d, eur));
    EXPECT_EQ(total.rounded(2), Amount(10.05_d, eur));
    EXPECT_EQ(Amount(5, eur) - Amount(7, eur), Amount(-2, eur));
    EXPECT_EQ(Amount(5, eur) * -1, Amount(-5, eur));
    EXPECT_NE(Amount(5, eur), Amount(5, bef));

    const std::pair<Amount, Amount> mixed[] = {
        {Amount(eur), Amount(1, usd)},
        {Amount(1, bef), Amount(1, eur)},
        {Amount(), Amount(1, eur)}, // a zero without currency starts no sum
    };
    for (const auto& [left, right] : mixed) {
        Amount sum = left;
        EXPECT_THROW(sum += right, CurrencyMismatch) << left.currency().toStdString();
        EXPECT_THROW((void)(left - right), CurrencyMismatch);
        EXPECT_EQ(sum, left) << "a refused sum leaves its total as it was";
    }
}

TEST(Amount, ConvertsOnlyAtTheRateGiven)
{
    struct Case {
        Amount amount;
        QString into;
        Decimal rate;
        RateRule rule;
        Amount expected;
    };
    const Case cases[] = {
        // A dossier in euros states units of the currency for one euro; one in francs, francs for one unit.
        {Amount(100, usd), eur, 1.25_d, RateRule::Divides, Amount(80, eur)},
        {Amount(10, usd), eur, 3, RateRule::Divides, Amount(10_d / 3, eur)},
        {Amount(100, usd), bef, 35.5_d, RateRule::Multiplies, Amount(3550, bef)},
        {Amount(1, eur), bef, 40.3399_d, RateRule::Multiplies, Amount(40.3399_d, bef)},
        // A document without a rate counts as in the standard currency, whatever its own.
        {Amount(100, usd), eur, 0, RateRule::Divides, Amount(100, eur)},
        {Amount(100, usd), bef, -1, RateRule::Multiplies, Amount(100, bef)},
        {Amount(100, ""), eur, 2, RateRule::Divides, Amount(50, eur)},
        // A document in the standard currency stores the rate 1.
        {Amount(100, eur), eur, 1, RateRule::Divides, Amount(100, eur)},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(converted(each.amount, each.into, each.rate, each.rule), each.expected)
            << each.amount.value().toString().toStdString() << " " << each.amount.currency().toStdString();
    }
}

} // namespace
} // namespace orbelin
