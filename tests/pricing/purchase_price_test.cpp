/*
 * Checks what an article costs to buy: the mean over its suppliers, the price and discount for a
 * quantity from one supplier, and the stored purchase price. Most tests fill a shared request,
 * change it where needed and ask for a line at several quantities. A line takes the first
 * promotion that offers something for the quantity and otherwise the supplier's own quantity
 * zones, after which the price is converted to the requested currency.
 */
#include "price_fixture.h"

#include "pricing/purchase_price.h"
#include "schema/promdet.h"
#include "schema/promo.h"

namespace orbelin::test {
namespace {

using namespace f_larpx;
using namespace promdet;
using namespace promo;
using Line = std::pair<Decimal, Decimal>;

class PurchasePriceTest : public PriceTest {
protected:
    PurchasePriceTest()
    {
        const db::Row offer = addOffer(net, 200, 10, false);
        // The zones are stored with the higher minimum first, so the lookup cannot rely on their
        // order.
        change(offer, {{lar_hoev1, 100}, {lar_kor1, 6}, {lar_hoev2, 50}, {lar_kor2, 3}});
        request = {.supplier = offer[lar_lev], .article = net, .currency = model::euro};
    }

    // Overwrites only the quantity; other changes that a test makes to request stay in force for
    // its later calls.
    Line line(Decimal quantity)
    {
        request.quantity = quantity;
        const PurchasePrice found = AkpArt(ctx, request);
        return {found.price, found.discount};
    }
    db::Row promote(const QString& code, bool prices, QDate lastDay)
    {
        add({{pr_code, code}, {pr_dattot, lastDay}, {pr_prijzen, prices}});
        return add({{pd_code, code}, {pd_grc, net.group}, {pd_art, net.code}});
    }

    PurchaseRequest request;
};

TEST_F(PurchasePriceTest, TheMeanCountsOnlyMarkedSuppliers)
{
    addOffer(net, 121, 50);
    // The seeded offer is 100 less 20% and this one 121 less 50%. Gross that is (100 + 121) / 2 =
    // 110.5, net (80 + 60.5) / 2 = 70.25. The unmarked offer of 200 stays out.
    EXPECT_EQ(VykLinkKost(ctx, net, PriceBasis::Gross), 110.5_d);
    EXPECT_EQ(VykLinkKost(ctx, net), 70.25_d);
    // An unknown article gives -1, whereas one without marked suppliers gives 0.
    EXPECT_EQ(VykLinkKost(ctx, missing), -1);
    ctx.db.update(f_larpx::table, {}, {assign(lar_gem, false)});
    EXPECT_EQ(VykLinkKost(ctx, net), 0);
}

TEST_F(PurchasePriceTest, APromotionThatOffersNothingLeavesItToTheNextAndThenToTheZones)
{
    change(promote("000004", false, today.addDays(-1)), {{pd_kor, 90}});
    change(promote("000003", false, today), {{pd_hoev1, 500}, {pd_kor1, 20}});
    change(promote("000002", true, today), {{pd_hoev1, 200}, {pd_prijs1, 150}, {pd_hoev2, 300}});

    EXPECT_EQ(line(0), Line(200, 10));
    // Discounts are taken one after the other, not added: 10% and then 3% leaves 0.9 x 0.97 =
    // 0.873, so 12.7%. From 100 pieces 0.9 x 0.94 gives 15.4%.
    EXPECT_EQ(line(50), Line(200, 12.7_d));
    EXPECT_EQ(line(100), Line(200, 15.4_d));
    // 000004 ended yesterday and 000003 starts at 500 pieces, so 000002 decides. Its zone from 300
    // has no price, which leaves the 150 of the zone from 200.
    EXPECT_EQ(line(300), Line(150, 0));
    // Now 000003 does offer something and goes before 000002: 0.9 x 0.8 leaves 72%, a discount of
    // 28%.
    EXPECT_EQ(line(500), Line(200, 28));

    request.noPromotions = true;
    EXPECT_EQ(line(500), Line(200, 15.4_d));
    request = {.supplier = "999999", .article = net, .currency = dollar};
    EXPECT_EQ(line(100), Line(0, 0));
    // Even without an offer from this supplier the promotion price holds: 150 euro at 1.1 is 165
    // dollar.
    EXPECT_EQ(line(300), Line(165, 0));
    EXPECT_THAT(prompt.texts(), testing::IsEmpty());
}

TEST_F(PurchasePriceTest, AMissingCurrencyIsToldAndConvertsNothing)
{
    request.currency = "";
    EXPECT_EQ(line(1), Line(200, 10));
    EXPECT_EQ(prompt.texts(), QStringList{"Geen muntcode ingegeven"});
}

TEST_F(PurchasePriceTest, TheStoredPriceIsRoundedOnlyInACurrency)
{
    change(articleRow(net), {{f_arpx::ar_nakp, 1.2345_d}});
    EXPECT_EQ(KlAkpArt(ctx, net, false), 80);
    EXPECT_EQ(KlAkpArt(ctx, net, true), 1.2345_d);
    // 1.2345 x 1.1 is 1.35795, rounded to 1.36; without a currency all four decimals stay.
    EXPECT_EQ(KlAkpArt(ctx, net, true, dollar), 1.36_d);
}

} // namespace
} // namespace orbelin::test
