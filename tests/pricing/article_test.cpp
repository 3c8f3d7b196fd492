/*
 * Checks how an article record gets its defaults, translations, mean prices and category prices,
 * and how a supplier offer is converted and discounted. The functions that fill a record write
 * into the row passed to them, so the tests read the result from that row. What they look up, such
 * as groups, units and supplier rows, is stored in the database, and settings come from ctx.ms, so
 * both have to be in place before the call.
 */
#include "price_fixture.h"

#include "pricing/article_record.h"
#include "pricing/category_prices.h"
#include "pricing/supplier_offer.h"
#include "schema/bobijn.h"
#include "schema/f_artpg.h"
#include "schema/f_ehpx.h"

namespace orbelin::test {
namespace {

using namespace f_arpx;
using namespace f_larpx;

using ArticleTest = PriceTest;

TEST_F(ArticleTest, ANewArticleTakesItsGroupsMethodOrElseOne)
{
    ctx.ms.ms_artprgroep = "PG1";
    ctx.appl.user = "ANN";
    db::Row article(f_arpx::table);
    article.set(ar_grc, "KAB");
    initvalues(ctx, article);
    EXPECT_EQ(std::tuple(article[ar_btw], article[ar_voorraad], article[ar_type], article[ar_prgroep]),
              std::tuple(QString("3"), true, QString("C"), QString("PG1")));
    EXPECT_EQ(std::tuple(article[ar_berek], article[ar_datc], article[ar_creatie], article[ar_munt]),
              std::tuple(Decimal(1), today, QString("ANN"), ctx.ms.ms_munt));

    change(groupRow(), {{f_grpx::gr_berek, 2}});
    initvalues(ctx, article);
    EXPECT_EQ(article[ar_berek], 2);

    // The row above is never stored; the fixture's own articles in KAB cause this refusal. KA is
    // only the start of that group and must not match.
    EXPECT_EQ(groupDeletionRefusal(ctx, "KAB"), "Er zijn nog artikels van deze groep!");
    EXPECT_EQ(groupDeletionRefusal(ctx, "KA"), "");
    ctx.db.remove(f_arpx::table, ar_grc == "KAB");
    EXPECT_EQ(groupDeletionRefusal(ctx, "KAB"), "");
}

TEST_F(ArticleTest, WithBarcodesOnABarcodeHasAnEvenLength)
{
    db::Row article = articleRow(net);
    for (const auto& [on, barcode, refused] :
         {std::tuple{true, "12345678", false}, {true, "", false}, {true, "1234567", true}, {false, "1234567", false}}) {
        ctx.ms.ms_barcode = on;
        article.set(ar_barcode, barcode);
        EXPECT_EQ(controledata(ctx, article).isEmpty(), !refused) << barcode;
    }
}

TEST_F(ArticleTest, PackingUnitAndReelsFillTheRecord)
{
    db::Row article = articleRow(net);
    // A packing of 25 gives 25 for the first threshold and 5 x 25 = 125 for the fifth. Text that
    // is no number clears them to 0.
    for (const auto& [packing, first, last] : {std::tuple{"25", 25, 125}, {"", 0, 0}, {"doos", 0, 0}}) {
        proposeThresholds(article.set(ar_verp, packing));
        EXPECT_EQ(std::pair(article[ar_hoev1], article[ar_hoev5]), std::pair(Decimal(first), Decimal(last)));
    }

    add({{f_ehpx::eh_code, "ZZ"}, {f_ehpx::eh_omn, "ZAK"}, {f_ehpx::eh_omf, "SAC"}, {f_ehpx::eh_ome, "BAG"}});
    // The X in ar_dve has to go, because the unit row found through ZAK has no text for it; an
    // unknown unit such as GEEN leaves the translations as they were.
    translateUnit(ctx, article.set(ar_nve, "ZAK").set(ar_dve, "X"));
    EXPECT_EQ(std::tuple(article[ar_fve], article[ar_eve], article[ar_dve]),
              std::tuple(QString("SAC"), QString("BAG"), QString()));
    translateUnit(ctx, article.set(ar_nve, "GEEN").set(ar_fve, "X"));
    EXPECT_EQ(article[ar_fve], "X");

    ctx.appl.user = "ANN";
    stampChange(ctx, article);
    EXPECT_EQ(std::pair(article[ar_datw], article[ar_wijzig]), std::pair(today, QString("ANN")));

    EXPECT_FALSE(hasReels(ctx, article));
    const db::Row reel = add({{bobijn::bob_nr, "123"}, {bobijn::bob_grc, net.group}, {bobijn::bob_art, net.code}});
    EXPECT_TRUE(hasReels(ctx, article));
    db::Row other(bobijn::table);
    EXPECT_FALSE(reelNumberTaken(ctx, "12", other));
    EXPECT_TRUE(reelNumberTaken(ctx, "123", other));
    // A stored reel does not clash with its own number, so its row can be saved again.
    EXPECT_FALSE(reelNumberTaken(ctx, "123", reel));
}

TEST_F(ArticleTest, ASupplierRowShowsItsPricesInTheStandardCurrency)
{
    db::Row offer = ctx.db.find(f_larpx::tag::larcod, {net.group, net.code}).value();
    offer.set(lar_munt, dollar).set(lar_akpvv, 110).set(lar_kor, 40).set(lar_kor1, 10).set(lar_kor3, 5);
    ASSERT_TRUE(convertOfferPrice(ctx, offer));
    EXPECT_EQ(offer[lar_btp], 100);
    EXPECT_EQ(offerNetPrice(offer), 60);
    // 40 % and then 10 % is 46 %.
    using Zones = std::array<std::optional<Decimal>, zoneCount>;
    // 110 dollars at 1.1 is 100, and 40 % off leaves 60. That less 10 % is 54 and less 5 % is 57;
    // a zone without a further discount has no price rather than 60.
    EXPECT_EQ(zoneNetPrices(offer), (Zones{54, std::nullopt, 57, std::nullopt, std::nullopt}));

    offer.set(lar_munt, "000999");
    // Without a rate the conversion fails with a message and the earlier 100 stays in the row.
    EXPECT_FALSE(convertOfferPrice(ctx, offer));
    EXPECT_EQ(offer[lar_btp], 100);
    EXPECT_FALSE(prompt.takeTexts().isEmpty());
}

TEST_F(ArticleTest, TheMeansFollowTheSupplierRowsAsStored)
{
    addOffer(net, 120, 50);
    db::Row article = articleRow(net);
    refreshMeans(ctx, article);
    // The new row nets 120 less 50 % = 60; with the fixture's 80 the mean is 70, and the gross
    // prices 100 and 120 give 110.
    EXPECT_EQ(std::pair(article[ar_akp], article[ar_vkp]), std::pair(Decimal(70), Decimal(110)));
    ctx.db.update(f_larpx::table, {}, {assign(lar_gem, false)});
    // No row counts towards the means any more, so they become 0 instead of keeping 70 and 110.
    refreshMeans(ctx, article);
    EXPECT_EQ(std::pair(article[ar_akp], article[ar_vkp]), std::pair(Decimal(0), Decimal(0)));
}

TEST_F(ArticleTest, CategoryPricesAreTheMarkupOfThePriceGroupWithVatWhenPricesIncludeIt)
{
    db::Row article = articleRow(net);
    EXPECT_FALSE(berekenprijzen(ctx, article.set(ar_prgroep, "PG")));
    EXPECT_EQ(article[ar_vkp1], 0);

    add({{f_artpg::ap_cod, "PG"}, {f_artpg::ap_verh1, 20}, {f_artpg::ap_verh9, 50}});
    article.set(ar_akp, 100).set(ar_btw, "3");
    // The markup applies to ar_akp: 100 plus 20 % is 120. Category 2 has no markup and stays at
    // 100.
    ASSERT_TRUE(berekenprijzen(ctx, article));
    EXPECT_EQ(std::tuple(article[ar_vkp1], article[ar_vkp2], article[ar_vkp9]),
              std::tuple(Decimal(120), Decimal(100), Decimal(150)));

    ctx.ms.ms_princl = true;
    // Code 3 adds 21 % to the 120, giving 145.2; code E adds nothing.
    for (const auto& [code, price] : {std::pair{"3", 145.2_d}, {"E", Decimal(120)}}) {
        ASSERT_TRUE(berekenprijzen(ctx, article.set(ar_btw, code)));
        EXPECT_EQ(article[ar_vkp1], price) << code;
    }
}

} // namespace
} // namespace orbelin::test
