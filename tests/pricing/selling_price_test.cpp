/*
 * Checks the price, discount and markup that a customer gets for an article, computed for a single
 * line by VykKlPrijsArt and for a list of articles by priceCatalogue. Nearly every test goes
 * through priceOf, which demands that both give the same answer. The tests build up the sources of
 * a price one at a time: group, quantity zones, promotions, ranges for the customer and fixed
 * prices, and then conversion to another currency. The consultation, which puts these figures
 * together with purchase price and margin, comes last, followed by a comparison over the demo
 * firm.
 */
#include "price_fixture.h"

#include "pricing/catalogue_prices.h"
#include "pricing/consultation.h"
#include "schema/f_oprpx.h"
#include "schema/tmpkor.h"
#include "schema/tmpkordt.h"
#include "setup/demo_firm.h"

namespace orbelin {

// GoogleTest finds this printer by argument-dependent lookup when a comparison fails, so it has to
// stand in this namespace and not in the nameless one below.
void PrintTo(const SellingPrice& line, std::ostream* out)
{
    *out << line.price << " -" << line.discount << "% +" << line.markup << "% " << line.info.toStdString()
         << (line.special ? " special " : " ") << line.promotion.toStdString();
}

namespace test {
namespace {

using namespace f_arpx;
using namespace f_grpx;
using namespace tmpkor;
using namespace tmpkordt;

// Prices articles for the customer maes unless a test names another. The helpers only store rows;
// each test puts together the rules that it needs.
class SellingPriceTest : public PriceTest {
protected:
    /// Also checks that the catalogue agrees.
    SellingPrice priceOf(const PriceRequest& request)
    {
        const SellingPrice line = VykKlPrijsArt(ctx, request);
        // The filter looks at the code alone, so a second article with this code in another group
        // would be compared with the wrong line. For an article that does not exist the catalogue
        // lists nothing and the comparison does not run.
        priceCatalogue(ctx, request, {.where = ar_cod == request.article.code},
                       [&](const db::Record&, const SellingPrice& listed) {
                           EXPECT_EQ(listed, line);
                           return true;
                       });
        return line;
    }
    SellingPrice price(const ArticleKey& article, Decimal quantity = 0)
    {
        return priceOf({.customer = maes, .article = article, .quantity = quantity});
    }

    // The period holds for today only and for price category 2, the one of maes. Tests change the
    // returned row to open, close or move it.
    db::Row addPeriod(const QString& code)
    {
        return add({{tk_code, code}, {tk_datvan, today}, {tk_dattot, today}, {tk_groep2, true}});
    }
    db::Row promote(const QString& code, Decimal discount)
    {
        return add({{td_code, code}, {td_grc, net.group}, {td_art, net.code}, {td_kor, discount}});
    }
    // Only the first two zones have a minimum quantity. The percentages of the other three come
    // into play when the packing of an article supplies their minimum.
    void giveGroupZones()
    {
        change(groupRow(), {{gr_groep2, true},
                            {gr_arhoev1, 10},
                            {gr_arkor1, 1},
                            {gr_arhoev2, 50},
                            {gr_arkor2, 2},
                            {gr_arkor3, 3},
                            {gr_arkor4, 4},
                            {gr_arkor5, 5}});
    }
};

TEST_F(SellingPriceTest, TheGroupPricesByMethodAndCategory)
{
    // The gross article is its list price of 100 less 30%; the net one is the purchase price of 80
    // plus 50%.
    EXPECT_EQ(price(gross), (SellingPrice{.price = 70, .markup = 50}));
    EXPECT_EQ(price(net), (SellingPrice{.price = 120, .markup = 50}));
    EXPECT_EQ(price(missing), SellingPrice{});

    // A rule with half off for everything, which must not reach the customers below: they still
    // pay 70 or 90.
    addRange("", "", 50, 0);
    for (const auto& [customer, expected] : {std::pair{"2", 70}, {"1", 90}, {"0", 90}, {"", 90}, {"999999", 90}})
        EXPECT_EQ(priceOf({.customer = customer, .article = gross}).price, expected) << customer;
    // The setting supplies the category for a customer who is not on file. A value that is no
    // category, such as X, leads back to 90.
    ctx.ms.ms_klprgroep = "2";
    EXPECT_EQ(priceOf({.customer = "999999", .article = gross}).price, 70);
    ctx.ms.ms_klprgroep = "X";
    EXPECT_EQ(priceOf({.customer = "999999", .article = gross}).price, 90);
}

TEST_F(SellingPriceTest, TheSuppliersMeanIsRoundedBeforeTheMarkup)
{
    addOffer(net, 10.01_d, 0);
    addOffer(net, 500, 0, false);
    // The mean of 80 and 10.01 is 45.005; the unmarked offer of 500 does not count. Rounded first,
    // 45.01 x 1.5 is 67.515 and so 67.52; without that step 67.5075 would end as 67.51.
    EXPECT_EQ(price(net).price, 67.52_d); // 45.005 becomes 45.01
}

TEST_F(SellingPriceTest, EachRuleDisplacesTheOneBefore)
{
    giveGroupZones();
    EXPECT_EQ(price(net, 50), (SellingPrice{.price = 120, .discount = 2, .markup = 50}));

    addPeriod("000001");
    promote("000001", 7);
    // The promotion's 7% replaces the 2% of the zone and is not added to it.
    EXPECT_EQ(
        price(net, 50),
        (SellingPrice{.price = 120, .discount = 7, .markup = 50, .info = "PROMOTIEPRIJS", .promotion = "000001"}));
    EXPECT_EQ(priceOf({.customer = maes, .article = net, .quantity = 50, .noPromotions = true}).discount, 2);

    addRange("N", "N100", 5, 25);
    // The customer's range brings its own markup, 80 plus 25% is 100, and removes every trace of
    // the promotion, its text and code included.
    EXPECT_EQ(price(net, 50), (SellingPrice{.price = 100, .discount = 5, .markup = 25, .special = true}));

    addFixedPrice(net, 91.234_d, "Contract");
    addFixedPrice(net, 1);
    addFixedPrice(missing, 3);
    // The first fixed price stored stands, not the later one of 1, and it is rounded to 91.23.
    // Discount and markup fall away.
    EXPECT_EQ(price(net, 50), (SellingPrice{.price = 91.23_d, .info = "Contract", .special = true}));
    // A fixed price needs no article record: this one is found although the article does not
    // exist.
    EXPECT_EQ(price(missing).price, 3);

    // A customer on gross prices gets the bare list price; ranges, promotions and fixed prices are
    // all passed over.
    change(customerRow(), {{klpx::kl_bruto_prijs, true}});
    EXPECT_EQ(price(net, 50), SellingPrice{.price = 100});
    EXPECT_EQ(price(missing), SellingPrice{});
}

TEST_F(SellingPriceTest, APercentageOfZeroLetsTheNextLevelDecide)
{
    // The range ends just before G100, so the gross article falls outside it.
    addRange("A", "G099", 99, 99);
    EXPECT_FALSE(price(gross).special);

    addRange("", "", 0, 0);
    // The range does apply, hence special, but its zeros leave the percentages of the group in
    // place and the price at 70.
    EXPECT_EQ(price(gross), (SellingPrice{.price = 70, .markup = 50, .special = true}));

    addRange("", "Z", 40, 10);
    // 100 less 40% is 60, while the net article uses the markup: 80 plus 10% is 88.
    EXPECT_EQ(price(gross).price, 60);
    EXPECT_EQ(price(net), (SellingPrice{.price = 88, .markup = 10, .special = true}));

    // The last stored range gives both values, though it sorts first.
    addRange("G", "Z", 45, 20);
    addRange("B", "Z", 0, 30);
    // The range from B was stored last, so its markup of 30 counts. Its discount of 0 does not
    // fall back on the 45 of the range from G but on the 40 of the wider level: 100 less 40% is
    // 60.
    EXPECT_EQ(price(gross), (SellingPrice{.price = 60, .markup = 30, .special = true}));
}

TEST_F(SellingPriceTest, TheFirstPromotionThatHoldsApplies)
{
    promote("000009", 1); // has no period
    // This one is for category 1 only, so maes does not get it.
    change(addPeriod("000008"), {{tk_groep2, false}, {tk_groep1, true}});
    promote("000008", 2);
    change(addPeriod("000007"), {{tk_dattot, QDate()}});
    promote("000007", 3);
    // Without a first day a period reaches back without limit, whereas the one above without a
    // last day does not hold at all.
    change(addPeriod("000006"), {{tk_datvan, QDate()}});
    promote("000006", 4);
    change(addPeriod("000005"), {{tk_dattot, today.addDays(1)}});
    promote("000005", 5);

    // Today both 000006 and 000005 hold and the higher code goes first. Tomorrow only 000005 is
    // left, and the day after none.
    for (const auto& [days, code] : {std::pair{-400, "000006"}, {0, "000006"}, {1, "000005"}, {2, ""}})
        EXPECT_EQ(priceOf({.customer = maes, .article = net, .date = today.addDays(days)}).promotion, code) << days;
}

TEST_F(SellingPriceTest, APromotionsZonesGoByTheirMinimum)
{
    const db::Row period = addPeriod("000001");
    const db::Row row = promote("000001", 1);
    change(row, {{td_hoev1, 50},
                 {td_kor1, 4},
                 {td_hoev2, 10},
                 {td_kor2, 9},
                 {td_hoev3, 10},
                 {td_kor3, 2},
                 {td_kor4, 99},
                 {td_prijs2, 95}});
    // The order of the zones does not matter, only their minimum. Two zones start at 10, and the
    // later one, with 2%, wins. The 99% has no minimum and is never used; below 10 the general 1%
    // applies.
    for (const auto& [quantity, discount] : {std::pair{-60, 1}, {0, 1}, {9, 1}, {10, 2}, {49, 2}, {50, 4}})
        EXPECT_EQ(price(net, quantity).discount, discount) << quantity;

    change(period, {{tk_prijzen, true}});
    // The zone from 50 has no price, so the 95 of a zone from 10 holds.
    EXPECT_EQ(price(net, 50).price, 95);
    // No zone is reached and the promotion has no general price: the price of the group stays, yet
    // the line is still marked as a promotion.
    EXPECT_EQ(price(net, 9),
              (SellingPrice{.price = 120, .markup = 50, .info = "PROMOTIEPRIJS", .promotion = "000001"}));
    change(row, {{td_prijs, 110}});
    EXPECT_EQ(price(net, 9).price, 110);
}

TEST_F(SellingPriceTest, ZonesComeFromTheArticleItsPackingOrTheGroup)
{
    giveGroupZones();
    EXPECT_EQ(price(gross, 49).discount, 1);
    // The group gives its zones to category 2 only, and this customer is in category 1.
    EXPECT_EQ(priceOf({.customer = "1", .article = gross, .quantity = 49}).discount, 0);

    change(articleRow(gross), {{ar_verp, "10 st"}});
    // The number in the packing sets the minimums at 1, 3, 5, 10 and 20 packings, here 10, 30, 50,
    // 100 and 200. They replace the 10 and 50 of the group, whose percentages stay.
    for (const auto& [quantity, discount] : {std::pair{9, 0}, {10, 1}, {30, 2}, {50, 3}, {199, 4}, {200, 5}})
        EXPECT_EQ(price(gross, quantity).discount, discount) << quantity;

    change(articleRow(gross), {{ar_hoev1, 5}, {ar_kor1, 8}});
    // With a percentage of its own the article no longer gets the group's 5% at 200.
    EXPECT_EQ(price(gross, 200).discount, 0);
    change(articleRow(gross), {{ar_hoev5, 500}, {ar_kor5, 12}});
    // 200 stays under the new minimum of 500, so the 8% from 5 pieces on holds and not the 12%.
    EXPECT_EQ(price(gross, 200).discount, 8);
}

TEST_F(SellingPriceTest, ThePriceIsConvertedAtTheRateOfTheDate)
{
    add({{koersen::ks_munt, dollar}, {koersen::ks_dat, today.addDays(1)}, {koersen::ks_coef2, 2}});
    // The rate of 2 only starts tomorrow: today 70 x 1.1 is 77, tomorrow 70 x 2 is 140.
    EXPECT_EQ(priceOf({.customer = maes, .article = gross, .currency = dollar}).price, 77);
    EXPECT_EQ(priceOf({.customer = maes, .article = gross, .currency = dollar, .date = today.addDays(1)}).price, 140);

    // Called directly and not through priceOf, so that the one message counted below comes from
    // this line and not from the catalogue.
    EXPECT_EQ(VykKlPrijsArt(ctx, {.customer = maes, .article = gross, .currency = "000901"}),
              (SellingPrice{.markup = 50, .noRate = true}));
    EXPECT_EQ(prompt.texts().size(), 1);
}

TEST_F(SellingPriceTest, AnOrdinaryLineTakesOneStatementAndOneForItsRateInOneExchange)
{
    // On a server the customer's rules and the article's promotions go along, in case the first read needs them.
    const db::Activity before = ctx.db.activity();
    // Also called directly, since the catalogue in priceOf would add statements of its own to the
    // count.
    VykKlPrijsArt(ctx, {.customer = maes, .article = gross, .currency = model::euro});
    const db::Activity done = ctx.db.activity() - before;
    EXPECT_EQ(done.statements, test::onPostgres() ? 4 : 2);
    EXPECT_EQ(done.roundTrips, test::onPostgres() ? 1 : 0);
}

TEST_F(SellingPriceTest, TheCatalogueComesInTheOrderAskedAndCanBeStopped)
{
    addArticle({"WEG", "A"}, 1);
    // A second marked offer, 160 net, brings the mean to 120 and the price with 50% markup to 180.
    addOffer(net, 200, 20);
    QStringList seen;
    priceCatalogue(ctx, {.customer = maes}, {.order = {gr_oms, descending(ar_omn)}, .columns = {ar_omn}},
                   [&](const db::Record& article, const SellingPrice& line) {
                       seen << article[ar_omn] + ' ' + line.price.toString();
                       // Returning false ends the listing, so the third article, G100, is never
                       // priced.
                       return seen.size() < 2;
                   });
    EXPECT_EQ(seen, (QStringList{"Kabel A 100", "Kabel N100 180"}));
}

TEST_F(SellingPriceTest, TheConsultationShowsWhatALineWouldNet)
{
    addRange("N", "O", 5, 25);
    add({{f_oprpx::op_klt, maes}, {f_oprpx::op_grc, net.group}, {f_oprpx::op_art, net.code}, {f_oprpx::op_prijs, 93}});
    ctx.ms.ms_munt2 = dollar;
    const Consultation found = consultPrice(ctx, maes, net);
    // The line deducts its discount also under the method of net plus markup.
    EXPECT_EQ(found.vkp, 95);
    EXPECT_EQ(found.vkp2, 104.5_d);
    // The line is 80 plus 25% less 5%, so 95. Against the purchase price of 80 that is a margin of
    // 15 / 80 = 18.75%, and 80 euro is 88 dollar.
    EXPECT_EQ(found.purchase, (Consultation::Purchase{.price2 = 88, .margin = 18.75_d}));
    EXPECT_EQ(found.info, "SPECIALE VKP");
    EXPECT_EQ(found.lastSale[f_oprpx::op_prijs], 93);
    EXPECT_FALSE(found.tiersHold);

    // With a stored purchase price of 0 there is nothing to divide by, and the margin has to come
    // out as 0. The selling price does not rest on this field and still comes to 160.
    change(articleRow(net), {{ar_akp, 0}});
    const Consultation anybody = consultPrice(ctx, "", net);
    EXPECT_EQ(anybody.vkp, 160);
    EXPECT_EQ(anybody.vkp2, 176);
    EXPECT_EQ(anybody.purchase, (Consultation::Purchase{.price2 = 0, .margin = 0}));
    EXPECT_FALSE(anybody.lastSale.isStored());
    EXPECT_TRUE(anybody.tiersHold);

    ctx.sysvar.akgeg = false;
    ctx.ms.ms_munt2 = "";
    const Consultation seller = consultPrice(ctx, "", net);
    EXPECT_EQ(seller.vkp2, 160);
    // Without the right to see purchase data the whole part is absent, which differs from a
    // purchase price of 0.
    EXPECT_EQ(seller.purchase, std::nullopt);
}

TEST_F(SellingPriceTest, EachTierOfTheConsultationHasItsOwnSource)
{
    change(groupRow(), {{gr_arhoev2, 40}, {gr_arkor2, 10}, {gr_arhoev3, 70}});
    change(articleRow(gross), {{ar_hoev1, 10}, {ar_kor1, 3}});
    using Tiers = std::array<PriceTier, zoneCount>;
    // The first tier is the article's own, 70 less 3%, and the second the group's, 70 less 10%.
    // The zone from 70 has no percentage and is not shown.
    EXPECT_EQ(consultPrice(ctx, maes, gross).tiers, (Tiers{{{10, 67.9_d}, {40, 63}}}));
    change(articleRow(gross), {{ar_verp, "12"}});
    // The packing of 12 moves the later minimums to 36, 60, 120 and 240, while the article's own
    // 10 stays. Tiers without a percentage now show their quantity but no price.
    EXPECT_EQ(consultPrice(ctx, maes, gross).tiers, (Tiers{{{10, 67.9_d}, {36, 63}, {60}, {120}, {240}}}));
}

using DemoPrices = FirmTest;

// Starts from FirmTest instead of the priced fixture, so that only the demo data decides. It
// compares every article for each customer who has price rules.
TEST_F(DemoPrices, TheCatalogueAgreesWithTheLinesForEveryCustomerWithRules)
{
    fillDemoFirm(ctx);
    int special = 0;
    for (const db::Record& customer : ctx.db.records(db::Query(f_klprz::table).select({f_klprz::kp_klt}).distinct())) {
        PriceRequest request{.customer = customer[f_klprz::kp_klt], .quantity = 100};
        priceCatalogue(ctx, request, {}, [&](const db::Record& article, const SellingPrice& listed) {
            PriceRequest line = request;
            line.article = {article[ar_grc], article[ar_cod]};
            EXPECT_EQ(listed, VykKlPrijsArt(ctx, line));
            special += listed.special;
            return true;
        });
    }
    // Makes sure that the comparison above met at least one special price; with none it would
    // prove little.
    EXPECT_GT(special, 0);
}

} // namespace
} // namespace test
} // namespace orbelin
