/*
 * Tests two runs that rewrite the prices of supplier rows and then the means on the article. One
 * recomputes cables for a new copper rate, the other makes waiting purchase prices current. Both
 * follow the same path: the supplier's price is set in his own and in the standard currency, and
 * the mean net and gross prices of the article are derived from the rows that count. The tests
 * also fix what happens when a run is stopped or a currency has no rate.
 */
#include "price_fixture.h"

#include "pricing/copper_prices.h"
#include "pricing/new_purchase_prices.h"

namespace orbelin::test {
namespace {

using namespace f_arpx;
using namespace f_larpx;
using testing::HasSubstr;
using Prices = std::tuple<Decimal, Decimal>;

// Reads results back from the database, since the rows that a test holds keep the values from
// before the run.
class SupplierRunTest : public PriceTest {
protected:
    // Mean net price first, mean gross price second.
    Prices means(const ArticleKey& key)
    {
        const db::Row article = articleRow(key);
        return {article[ar_akp], article[ar_vkp]};
    }
    // First the price in the supplier's own currency, then the same in the standard currency.
    Prices offerPrices(const db::Row& offer)
    {
        const db::Row now = reread(offer);
        return {now[lar_akpvv], now[lar_btp]};
    }
};

/// Cable G100 holds 120 kg of copper per km of group A (coefficient 1.5) and costs 100 at a rate of 71. It is bought
/// from two suppliers, one of whom invoices in dollars.
class CopperTest : public SupplierRunTest {
protected:
    CopperTest()
    {
        makeCable(gross, {{ar_kopgr, "A"}});
        change(firstOffer, {{lar_kor, 20}});
        change(dollarOffer, {{lar_munt, dollar}});
    }

    // The group fields decide which run picks the cable up, and they can also override the weight
    // or coefficient by being part of the key figures a test passes; the base price and base rate
    // stay the start of every calculation.
    void makeCable(const ArticleKey& key, Values group)
    {
        db::Row article = articleRow(key);
        change(article, group);
        change(article, {{ar_basisakp, 100}, {ar_bkopkoers, 71}, {ar_kopgew, 120}, {ar_kopcoef, 1.5_d}});
    }

    // Members are initialised in the order of declaration: this lookup by group and code runs
    // before the next member adds a second row with the same key. Swapping them could make both
    // refer to one row.
    const db::Row firstOffer = ctx.db.find(f_larpx::tag::larcod, {gross.group, gross.code}).value();
    const db::Row dollarOffer = addOffer(gross, 0, 0);
};

TEST_F(CopperTest, TheFormulaMovesTheBasePriceByTheWeightOfCopper)
{
    const CopperTerms cable{.basePrice = 100, .baseRate = 71, .weight = 120, .coefficient = 1.5_d};
    // The base price moves by the change in rate x weight x coefficient / divisor: (80 - 71) x 120
    // x 1.5 / 10 = 162, so 262, and with a divisor of 1000 only 1.62. At the base rate nothing
    // changes. There is no floor at zero: a rate of 60 gives 100 - 198 = -98.
    for (const auto& [rate, divisor, price] :
         {std::tuple{80, 10, Decimal(262)}, {80, 1000, 101.62_d}, {71, 10, Decimal(100)}, {60, 10, Decimal(-98)}})
        EXPECT_EQ(copperPrice(cable, rate, divisor), price) << rate << " / " << divisor;
    EXPECT_EQ(copperRateNote(80), " (CU:80.00)");
    // A rate of 0 counts as no rate and leaves the note empty.
    EXPECT_EQ(copperRateNote(0), "");
}

TEST_F(CopperTest, ANewRateReachesEverySupplierRowAndTheMeans)
{
    EXPECT_EQ(proposedCopperRate(ctx), 72);
    const RunReport report = updkoppr(ctx, 80);
    EXPECT_TRUE(report.complete);
    EXPECT_EQ(report.articles, 1);

    // The price is in each supplier's own currency; a euro is 1.1 dollar.
    EXPECT_EQ(offerPrices(firstOffer), Prices(262, 262));
    // The formula yields 262 dollar for this supplier; divided by 1.1 that is 238.1818 euro.
    EXPECT_EQ(offerPrices(dollarOffer), Prices(262, 238.1818_d));
    EXPECT_EQ(means(gross), Prices(223.89_d, 250.09_d)); // (209.6 + 238.1818) / 2 and (262 + 238.1818) / 2
    EXPECT_EQ(articleRow(gross)[ar_kopkoers], 80);
    // The net article is in no copper group, so the run leaves it alone.
    EXPECT_EQ(means(net), Prices(80, 100));

    // A second user of the same firm sees the new rate, so it is stored for the firm and not just
    // kept in the context of the one who ran it.
    TestUser colleague(firm);
    EXPECT_EQ(proposedCopperRate(colleague.ctx), 80);
}

TEST_F(CopperTest, PreflexHasARunOfItsOwnThatKeepsTheCopperRate)
{
    makeCable(net, {{ar_flexgr, "P"}});
    change(articleRow(gross), {{ar_kopgr, ""}, {ar_flexgr, "P"}});
    addOffer(net, 1, 0, false);
    EXPECT_TRUE(updpref(ctx, 80).complete);
    // This run divides by 1000 where the copper run divides by 10, hence 101.62.
    EXPECT_EQ(offerPrices(firstOffer), Prices(101.62_d, 101.62_d));
    EXPECT_EQ(articleRow(net)[ar_kopkoers], 80);
    EXPECT_EQ(ctx.sysvar.koperkoers, 0);

    // Both runs of the rate give preflex the same divisor as copper.
    EXPECT_TRUE(updkoppr(ctx, 80).complete);
    // The result starts again from the base price of 100, not from the 101.62 just written, so
    // runs do not pile up.
    EXPECT_EQ(offerPrices(firstOffer), Prices(262, 262));
}

TEST_F(CopperTest, ACableWithoutSuppliersCostsNothingAndShowsTheRate)
{
    makeCable(net, {{ar_kopgr, "B"}, {ar_kopcoef, 2}});
    ctx.db.remove(f_larpx::table, lar_grc == net.group && lar_cod == net.code);
    EXPECT_TRUE(updkoppr(ctx, 75).complete);
    // No rows means no mean: both prices become 0 instead of keeping their old value, and the
    // article still records the rate.
    EXPECT_EQ(means(net), Prices(0, 0));
    EXPECT_EQ(articleRow(net)[ar_kopkoers], 75);
}

TEST_F(CopperTest, AStoppedRunLeavesNoArticleHalfDoneAndSaysSo)
{
    makeCable(net, {{ar_kopgr, "A"}});
    const db::Row netOffer = addOffer(net, 7, 0);
    // The stop comes at the first of two cables. That one is finished with all its suppliers, and
    // the second is not begun.
    prompt.willStopAt(1);
    const RunReport report = updkoppr(ctx, 80);
    EXPECT_FALSE(report.complete);
    EXPECT_EQ(report.articles, 1);
    EXPECT_THAT(prompt.lastText().toStdString(), HasSubstr("1 van de 2 artikels"));

    EXPECT_EQ(offerPrices(dollarOffer), Prices(262, 238.1818_d));
    EXPECT_EQ(offerPrices(netOffer), Prices(0, 7));
    EXPECT_EQ(articleRow(net)[ar_kopkoers], 0);
    // The firm's rate is already the new one although a cable still has the old price; repeating
    // the run at 80 brings the rest up to date.
    EXPECT_EQ(ctx.sysvar.koperkoers, 80);
}

TEST_F(CopperTest, ASupplierInACurrencyWithoutRateKeepsHisPrices)
{
    change(dollarOffer, {{lar_munt, "000999"}, {lar_akpvv, 5}, {lar_btp, 5}});
    EXPECT_TRUE(updkoppr(ctx, 80).complete);
    // Without a rate there is no price in the standard currency, so both fields keep their 5. The
    // run warns, goes on with the other supplier and still counts as complete.
    EXPECT_EQ(offerPrices(dollarOffer), Prices(5, 5));
    EXPECT_EQ(offerPrices(firstOffer), Prices(262, 262));
    EXPECT_FALSE(prompt.takeTexts().isEmpty());
}

class NewPurchasePriceTest : public SupplierRunTest {
protected:
    // Puts a price and a discount in the waiting fields. The row is returned as it was passed in,
    // so a test has to reread it to see the stored values.
    db::Row stage(const db::Row& offer, Decimal price, Decimal discount)
    {
        change(offer, {{lar_nwakp, price}, {lar_nwkor, discount}});
        return offer;
    }
    // The key names the article and not the supplier, so with several rows the choice is open. The
    // tests call this before they add a second offer.
    db::Row offerOf(const ArticleKey& key) { return ctx.db.find(f_larpx::tag::larcod, {key.group, key.code}).value(); }
};

TEST_F(NewPurchasePriceTest, WaitingPricesBecomeCurrentAndTheMeansFollow)
{
    const db::Row netOffer = stage(offerOf(net), 150, 25);
    const db::Row dollarOffer = stage(addOffer(net, 90, 10, false), 100, 0);
    change(dollarOffer, {{lar_munt, dollar}});
    const db::Row grossOffer = offerOf(gross);
    change(articleRow(gross), {{ar_gak, 55}});

    EXPECT_TRUE(applyNewPurchasePrices(ctx, "").complete);
    const db::Row applied = reread(netOffer);
    // 150 less 25% is 112.5. The waiting fields go back to 0, so that a next run does not apply
    // them again.
    EXPECT_EQ(std::tuple(applied[lar_btp], applied[lar_akpvv], applied[lar_kor], applied[lar_ntp]),
              std::tuple(Decimal(150), Decimal(150), Decimal(25), 112.5_d));
    EXPECT_EQ(std::tuple(applied[lar_nwakp], applied[lar_nwkor]), std::tuple(Decimal(0), Decimal(0)));

    // The new price is in the standard currency, and kept in the supplier's own: a euro is 1.1 dollar.
    const db::Row inDollars = reread(dollarOffer);
    // A waiting discount of 0 means no new discount: the 10% stays, and 100 less 10% is 90. The
    // own price becomes 100 x 1.1 = 110 dollar.
    EXPECT_EQ(std::tuple(inDollars[lar_btp], inDollars[lar_akpvv], inDollars[lar_kor], inDollars[lar_ntp]),
              std::tuple(Decimal(100), Decimal(110), Decimal(10), Decimal(90)));

    // Only the first offer is marked for the mean, so the dollar offer has no influence.
    EXPECT_EQ(means(net), Prices(112.5_d, 150));
    EXPECT_EQ(articleRow(net)[ar_gak], 112.5_d);
    // Nothing waited for this one: only its net price is written.
    EXPECT_EQ(reread(grossOffer)[lar_ntp], 80);
    EXPECT_EQ(means(gross), Prices(80, 100));
    EXPECT_EQ(articleRow(gross)[ar_gak], 55);
}

TEST_F(NewPurchasePriceTest, OnlyTheChosenGroupChanges)
{
    add({{f_grpx::gr_cod, "LAM"}});
    const ArticleKey lamp{"LAM", "L1"};
    addArticle(lamp, 2);
    const db::Row lampOffer = stage(offerOf(lamp), 10, 0);
    const db::Row netOffer = stage(offerOf(net), 120, 0);
    // A supplier row of an article that is gone is applied all the same.
    const db::Row orphan = stage(addOffer({"KAB", "ZZZ"}, 1, 0), 2, 0);

    // The group counts three: the net article with its new price, the gross one with nothing
    // waiting, and the one that has only a supplier row.
    EXPECT_EQ(applyNewPurchasePrices(ctx, "KAB").articles, 3);
    // The old discount of 20% stays in force: 120 less 20% is 96.
    EXPECT_EQ(means(net), Prices(96, 120));
    EXPECT_EQ(reread(orphan)[lar_btp], 2);
    EXPECT_EQ(reread(lampOffer)[lar_nwakp], 10);
    EXPECT_EQ(means(lamp), Prices(80, 100));
}

TEST_F(NewPurchasePriceTest, AFormCanShowTheProgressInItsOwnBar)
{
    stage(offerOf(net), 150, 25);
    addOffer(net, 90, 10, false);
    using Shown = std::pair<qint64, qint64>;
    std::vector<Shown> shown;
    applyNewPurchasePrices(ctx, "KAB", [&](qint64 done, qint64 total) { shown.emplace_back(done, total); });
    ASSERT_FALSE(shown.empty());
    const qint64 total = shown.front().second;
    // The total is known at the first call and the last call reaches it, so a bar runs from empty
    // to full.
    EXPECT_EQ(shown.front(), Shown(0, total));
    EXPECT_EQ(shown.back(), Shown(total, total)) << "every supplier row of the group is counted";
    EXPECT_TRUE(prompt.progressTitles.isEmpty()) << "no progress window of its own";
    EXPECT_EQ(prompt.notices, QStringList({"Even geduld. Aanpassing prijzen ..."}));
}

TEST_F(NewPurchasePriceTest, APriceInACurrencyWithoutRateKeepsWaiting)
{
    const db::Row offer = stage(offerOf(net), 150, 25);
    change(offer, {{lar_munt, "000999"}});
    EXPECT_TRUE(applyNewPurchasePrices(ctx, "").complete);
    const db::Row waiting = reread(offer);
    // Price and discount wait together: neither is applied and neither is cleared, so a later run
    // can still take them once there is a rate.
    EXPECT_EQ(std::tuple(waiting[lar_btp], waiting[lar_kor], waiting[lar_nwakp], waiting[lar_nwkor]),
              std::tuple(Decimal(100), Decimal(20), Decimal(150), Decimal(25)));
    EXPECT_FALSE(prompt.takeTexts().isEmpty());
}

} // namespace
} // namespace orbelin::test
