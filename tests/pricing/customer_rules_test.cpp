/*
 * Runs the functions that carry fixed prices along with the cost, copy one customer's rules to
 * another and delete a rule. The tests add rules through the fixture, call the function and then
 * read the database again, because rows already in hand don't show what was written there.
 */
#include "price_fixture.h"

#include "pricing/customer_rules.h"

namespace orbelin::test {
namespace {

using namespace f_klprz;
using f_arpx::ar_akp;
using CustomerRulesTest = PriceTest;

TEST_F(CustomerRulesTest, AFixedPriceFollowsTheCostOnlyWhenItsMarginIsKnown)
{
    change(articleRow(gross), {{ar_akp, 0}});
    std::vector<db::Row> rules{addFixedPrice(net, 96), addFixedPrice(net, 80), addFixedPrice(gross, 55),
                               addFixedPrice(missing, 7)};
    const auto prices = [&] {
        std::vector<Decimal> now;
        for (const db::Row& rule : rules)
            now.push_back(reread(rule)[kp_prijs]);
        return now;
    };
    for (db::Row& rule : rules) {
        // Margins have to be stored before the cost moves, as they are worked out from the cost of
        // that moment.
        setMargin(ctx, rule);
        ctx.db.save(rule);
    }

    // At cost 50 the net rules go from 96 to 60 and from 80 to 50, the ratios 1.2 and 1 of a
    // former cost of 80. Gross had cost 0, so 55 stays.
    ctx.db.update(f_arpx::table, {}, {assign(ar_akp, 50)});
    recomputeFixedPrices(ctx);
    EXPECT_THAT(prices(), testing::ElementsAre(60, 50, 55, 7));

    change(articleRow(net), {{ar_akp, 0}});
    // Gross now gets the ratio 55 / 50 = 1.1, hence 110 at cost 100. Net has cost 0, loses its
    // margin and stays at 60 and 50.
    recomputeMargins(ctx);
    ctx.db.update(f_arpx::table, {}, {assign(ar_akp, 100)});
    recomputeFixedPrices(ctx);
    EXPECT_THAT(prices(), testing::ElementsAre(60, 50, 110, 7));
    EXPECT_THAT(prompt.texts(), testing::IsEmpty());
}

TEST_F(CustomerRulesTest, RulesAreCopiedInTheirOrderOntoACustomerWithoutAny)
{
    const std::vector<db::Row> rules{addRange("G", "Z", 1, 2), addRange("A", "Z", 3, 4), addFixedPrice(net, 5, "Info")};
    // An empty source succeeds without adding rules; otherwise the next copy would be refused, as
    // the third one is.
    EXPECT_TRUE(copyCustomerRules(ctx, "", "000002"));
    EXPECT_TRUE(copyCustomerRules(ctx, maes, "000002"));
    EXPECT_FALSE(copyCustomerRules(ctx, maes, "000002"));

    std::vector<db::Row> copies = ctx.db.rows(db::Query(f_klprz::tag::klt, {"000002"}));
    ASSERT_EQ(copies.size(), rules.size());
    for (size_t i = 0; i < rules.size(); ++i)
        EXPECT_EQ(copies[i].set(kp_klt, maes).values(), rules[i].values());
}

TEST_F(CustomerRulesTest, ARuleThatAColleagueIsChangingStaysAndTheUserHearsWhy)
{
    const db::Row rule = addFixedPrice(net, 5);
    TestUser colleague(firm);
    {
        // The lock lasts until the end of this block, which is why the same deletion succeeds
        // after it.
        const db::EditLock held = colleague.ctx.db.tryLock(rule);
        ASSERT_TRUE(held);
        EXPECT_FALSE(deleteCustomerRule(ctx, rule));
        EXPECT_EQ(prompt.takeTexts(), QStringList{"Record wordt gewijzigd door een andere gebruiker !"});
        EXPECT_TRUE(ctx.db.find(f_klprz::table, rule.id()));
    }
    EXPECT_TRUE(deleteCustomerRule(ctx, rule));
    EXPECT_FALSE(ctx.db.find(f_klprz::table, rule.id()));
}

} // namespace
} // namespace orbelin::test
