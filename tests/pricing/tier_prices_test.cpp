#include "price_fixture.h"

#include "pricing/tier_prices.h"

namespace orbelin::test {
namespace {

using TierPricesTest = PriceTest;
using namespace f_klprz;

/// A tier row of product KB-12 for Maes in euro, with tiers from 1, 100 and 500; tier 4 starts at 0. Tier n costs n
/// on the customer columns and 10 n on the switch columns.
db::Row tierRow()
{
    db::Row row(f_klprz::table);
    row.set(kp_product, "KB-12").set(kp_klt, "000001").set(kp_munt, "");
    const std::array<Decimal, 6> from{1, 100, 500, 0, 0, 0};
    for (std::size_t tier = 0; tier < 4; ++tier) {
        const Decimal n = Decimal(int(tier) + 1);
        row.set(*kp_van_n[tier], from[tier]);
        row.set(*kp_ehpkl_n[tier], n).set(*kp_opkl_n[tier], n * 10).set(*kp_toolkl_n[tier], n * 100);
        row.set(*kp_korkl_n[tier], n);
        row.set(*kp_ehpsw_n[tier], n * 10).set(*kp_opsw_n[tier], n * 100).set(*kp_toolsw_n[tier], n * 1000);
        row.set(*kp_korsw_n[tier], n * 10);
    }
    return row;
}

TEST(TierPrice, TheLastTierReachedGivesAllFourValues)
{
    const db::Row row = tierRow();
    struct Case {
        Decimal quantity;
        bool switchColumns;
        TierPrice expected;
    };
    const Case cases[] = {
        {250, false, {2, 20, 200, 2}},    // the tier of 100, not that of 1 nor of 500
        {100, false, {2, 20, 200, 2}},    // the starting quantity itself belongs to the tier
        {1000, false, {3, 30, 300, 3}},   // tier 4 starts at 0 and is never used
        {250, true, {20, 200, 2000, 20}}, // a switch customer gets the switch columns
        {0.5_d, false, {0, 0, 0, 0}},     // below the first tier
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity.toString().toStdString());
        const TierPrice price = tierPrice(row, c.switchColumns, c.quantity, false);
        EXPECT_EQ(price.ehp, c.expected.ehp);
        EXPECT_EQ(price.opstart, c.expected.opstart);
        EXPECT_EQ(price.tooling, c.expected.tooling);
        EXPECT_EQ(price.kort, c.expected.kort);
    }
}

TEST(TierPrice, AllInSpreadsTheStartUpCostOverTheUnits)
{
    db::Row row(f_klprz::table);
    row.set(kp_van1, 1).set(kp_ehpkl1, 2).set(kp_opkl1, 50).set(kp_toolkl1, 7);
    TierPrice price = tierPrice(row, false, 100, true);
    EXPECT_EQ(price.ehp, 2.5_d);
    EXPECT_EQ(price.opstart, 0);
    EXPECT_EQ(price.tooling, 7);

    // Rounded to 2 decimals: 2 + 50 / 3 = 18.666...
    EXPECT_EQ(tierPrice(row, false, 3, true).ehp, 18.67_d);

    // Below the first tier the unit price stays 0; a quantity of 0 spreads nothing.
    row.set(kp_van1, 10);
    price = tierPrice(row, false, 5, true);
    EXPECT_EQ(price.ehp, 0);
    EXPECT_EQ(price.opstart, 0);
    price = tierPrice(row, false, 0, true);
    EXPECT_EQ(price.ehp, 0);
}

TEST_F(TierPricesTest, TheLookUpFindsTheCustomersTierRowByProductAndCurrency)
{
    db::Row row = tierRow();
    ctx.db.insert(row);
    db::Row dollars = tierRow();
    dollars.set(kp_munt, dollar).set(kp_ehpkl2, 9);
    ctx.db.insert(dollars);

    EXPECT_EQ(KivKeyboard("KB-12", maes, "", "").getprice(ctx, 250).ehp, 2);
    EXPECT_EQ(KivKeyboard("KB-12", maes, "", dollar).getprice(ctx, 250).ehp, 9);
    EXPECT_EQ(KivKeyboard("KB-12", maes, "A", "").getprice(ctx, 250).ehp, 2.08_d); // 2 + 20 / 250
    EXPECT_EQ(KivKeyboard("KB-99", maes, "", "").getprice(ctx, 250).ehp, 0);
    EXPECT_EQ(KivKeyboard("KB-12", "000077", "", "").getprice(ctx, 250).ehp, 0); // no such customer

    change(customerRow(), {{klpx::kl_switch, true}});
    EXPECT_EQ(KivKeyboard("KB-12", maes, "", "").getprice(ctx, 250).ehp, 20);
}

} // namespace
} // namespace orbelin::test
