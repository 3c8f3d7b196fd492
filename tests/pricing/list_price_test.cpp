/*
 * Tests the list price and discount of a customer, the levies and programming units of a sales
 * line, and the history of prices per customer and article. A list price is looked for in a fixed
 * order, special, promotion, category, and the answer says which of them gave it. The history
 * tests write sales, quotes and prices set by hand to the same table that holds the special
 * prices, then read single fields back. The tests share one article whose category prices all
 * differ, so each result points to its source.
 */
#include "price_fixture.h"

#include "platform/db/reads_together.h"
#include "pricing/levies.h"
#include "pricing/list_price.h"
#include "pricing/price_history.h"
#include "schema/artikel_promoties_detail.h"
#include "schema/artikel_promoties_header.h"
#include "schema/f_klkor.h"
#include "schema/f_oprpx.h"
#include "schema/ldpx.h"
#include "schema/prog_tarieven.h"
#include "schema/progeenh.h"
#include "schema/recupel.h"

namespace orbelin::test {
namespace {

using namespace f_arpx;
using namespace f_grpx;
using namespace f_oprpx;

class ListPriceTest : public PriceTest {
protected:
    ListPriceTest()
    {
        ctx.ms.ms_prtdec = 2;
        // The prices differ so that a result tells which field it came from.
        change(articleRow(net), {{ar_vkp1, 150}, {ar_vkp2, 121}, {ar_vkp3, 110}, {ar_avkp3, 105}, {ar_btw, "3"}});
    }

    db::Row addSpecial() { return add({{op_klt, maes}, {op_grc, net.group}, {op_art, net.code}}); }
    void addLevy(const QString& code, Decimal tariff)
    {
        add({{recupel::re_code, code}, {recupel::re_tarief, tariff}, {recupel::re_oms_doc, "Bijdrage " + code}});
    }
    // Asks with the request as it stands at that moment; the tests change it step by step and ask
    // again.
    auto found()
    {
        const ListPrice result = KlPrijsArt(ctx, request);
        return std::tuple(result.price, result.discount, result.kind);
    }
    /// What a new sales line stores, read alone.
    Surcharges lineSurcharges(const ArticleKey& article, const QString& currency)
    {
        // The reads are first registered, then run together, and only then can the surcharges be
        // worked out, so this order must stay.
        db::ReadsTogether reads(ctx.db);
        const SurchargesRead read(article, currency, reads);
        reads.run();
        return read.surcharges(ctx);
    }

    ListPriceRequest request{.customer = maes, .article = net};
};

TEST_F(ListPriceTest, SpecialGoesBeforePromotionBeforeCategory)
{
    using namespace artikel_promoties_detail;
    using namespace artikel_promoties_header;
    add({{ap_code, "1"}, {ap_van, today}, {ap_tot, today}});
    add({{apd_code, "1"}, {apd_grc, net.group}, {apd_art, net.code}, {apd_vkp, 99}});
    // The promotion is already valid but not yet considered: neither the request nor the setting
    // asks for it.
    EXPECT_EQ(found(), std::tuple(121, 0, ListPriceKind::Category));

    request.withDiscount = true;
    ctx.sysvar.prijs_promoties = true;
    EXPECT_EQ(found(), std::tuple(99, 0, ListPriceKind::Promotion));
    change(addSpecial(), {{op_prijs, 12.5_d}, {op_einddatum, today}});
    EXPECT_EQ(found(), std::tuple(12.5_d, 0, ListPriceKind::Special));
    // Both the special price and the promotion end today, so a day later the category is all that
    // is left.
    request.date = today.addDays(1);
    EXPECT_EQ(found(), std::tuple(121, 30, ListPriceKind::Category));
    request.article = missing;
    EXPECT_EQ(found(), std::tuple(0, 0, ListPriceKind::Category));
}

TEST_F(ListPriceTest, ACustomerWithoutCategoryTakesHisCountrys)
{
    change(customerRow(), {{klpx::kl_prijsgroep, ""}, {klpx::kl_lnd, model::france}});
    // Neither customer nor country names a category, so the price of category 1 applies.
    EXPECT_EQ(KlPrijsArt(ctx, request).price, 150);
    ctx.db.update(ldpx::table, ldpx::ld_cod == model::france, {assign(ldpx::ld_prijsgroep, "3")});
    // Category 3 of a foreign country gives ar_avkp3 (105) here, not ar_vkp3 (110).
    EXPECT_EQ(KlPrijsArt(ctx, request).price, 105);
}

TEST_F(ListPriceTest, VatGoesOutBeforeTheLeviesAndInAfterThem)
{
    addLevy("A", 0.996_d);
    // The levy is on the group alone and still counts in the list price, whereas a sales line
    // takes its second levy from the article only.
    change(groupRow(), {{gr_bijdrage2, "A"}});
    ctx.ms.ms_princl = true;
    // The stored 121 includes VAT: 121 / 1.21 = 100.
    EXPECT_EQ(KlPrijsArt(ctx, request).price, 100);
    request.withLevies = request.withVat = true;
    request.currency = dollar;
    EXPECT_EQ(KlPrijsArt(ctx, request).price, 134.43_d); // 101 x 1.21 x 1.1
}

TEST_F(ListPriceTest, TheDiscountIsTheMostSpecificThatHolds)
{
    using namespace f_klkor;
    EXPECT_EQ(KlKortArt(ctx, maes, net), 30);
    add({{kk_klt, maes}, {kk_grc, "KAB"}, {kk_kort, 35}, {kk_kort2, 36}});
    // With this flag the article takes the second group discount, 36, instead of 35.
    change(articleRow(net), {{ar_groepskorting2, true}});
    change(addSpecial(), {{op_kort, 40}, {op_einddatum, today}});
    EXPECT_EQ(KlKortArt(ctx, maes, net), 40);
    // A day later the special discount has ended and the customer's discount on the group takes
    // over.
    EXPECT_EQ(KlKortArt(ctx, maes, net, today.addDays(1)), 36);
    EXPECT_EQ(KlKortArt(ctx, maes, {"KAB", ""}), 35);
    // Without a customer the default category 1 gives its 10.
    EXPECT_EQ(KlKortArt(ctx, " ", net), 10);
}

TEST_F(ListPriceTest, OnlyTheFirstLevyAndTheProgrammingOfALineFallBackOnTheGroup)
{
    using Levies = std::array<Decimal, 3>;
    addLevy("A", 0.0505_d);
    addLevy("B", 2);
    add({{progeenh::pr_cod, "KNX"}, {progeenh::pr_eenh, 1.5_d}});
    EXPECT_EQ(lineSurcharges(net, dollar).programmingUnits, std::nullopt);
    EXPECT_EQ(lineSurcharges(missing, dollar).levies, Levies{});

    change(groupRow(), {{gr_recupel, "A"}, {gr_bijdrage2, "B"}, {gr_progeenh, "KNX"}});
    change(articleRow(net), {{ar_bijdrage3, "B"}});
    const Surcharges line = lineSurcharges(net, dollar);
    // The first levy comes from the group: 0.0505 x 1.1 = 0.05555, rounded to four decimals. The
    // second stays 0 although the group has a code for it, and the third is the article's own.
    EXPECT_EQ(line.levies, (Levies{0.0556_d, 0, 2.2_d}));
    EXPECT_EQ(line.programmingUnits, 1.5_d);
    EXPECT_EQ(levyTexts(ctx, net), (std::array<QString, 3>{"Bijdrage A", "", "Bijdrage B"}))
        << "each text is that of the code that gave the amount";
    // The total is in the firm's currency and again leaves out the group's second levy: 0.0505 +
    // 2.
    EXPECT_EQ(Get_tot_bijdrage(ctx, net), 2.0505_d);

    add({{prog_tarieven::pt_code, "000001"}, {prog_tarieven::pt_tarief, 12.5_d}});
    EXPECT_EQ(programmingTariff(ctx, "000001"), 12.5_d);
}

class PriceHistoryTest : public ListPriceTest {
protected:
    PriceHistoryTest() { ctx.ms.ms_zelfdeprijs = true; }

    RecordedPrice sale(Decimal price, int daysLater = 0)
    {
        // The quantity is always one more than the price, so a mix-up of the two fields would be
        // noticed.
        return {
            .customer = maes, .article = net, .price = price, .quantity = price + 1, .date = today.addDays(daysLater)};
    }
    // Returns the chosen fields in the order asked for, so one comparison covers them; it fails
    // when nothing was recorded.
    std::vector<Value> stored(std::initializer_list<const db::AnyField*> fields)
    {
        const db::Row row = ctx.db.find(f_oprpx::tag::code, {maes, net.group, net.code}).value();
        std::vector<Value> values;
        for (const db::AnyField* field : fields)
            values.push_back(row.value(*field));
        return values;
    }
    using Stored = std::vector<Value>;
};

TEST_F(PriceHistoryTest, NothingIsRecordedWithoutArticleRateOrSetting)
{
    UpdKlLtPrijs(ctx, {.customer = maes, .article = {"KAB", ""}, .price = 1});
    UpdKlLtPrijs(ctx, {.customer = maes, .article = net, .price = 1, .currency = "000901"});
    // Switched off only now, so that each of the two calls above has just one reason to be
    // refused.
    ctx.ms.ms_zelfdeprijs = false;
    UpdKlLtPrijs(ctx, sale(1));
    UpdKlPrijs(ctx, sale(1));
    EXPECT_EQ(ctx.db.count(db::Query(f_oprpx::table)), 0);
}

TEST_F(PriceHistoryTest, TheLastThreeSalesAreKeptAndAnOlderOneIsIgnored)
{
    UpdKlLtPrijs(ctx, sale(10, -5));
    // The sale was five days ago, yet op_dat of the new row is today.
    EXPECT_EQ(stored({&op_dat, &op_prijs}), (Stored{today, 10}));

    RecordedPrice abroad = sale(22, 1);
    abroad.currency = dollar;
    // 22 dollars become 20. The sale of 40 on the same day as that of 30 is accepted, but the 50
    // is a day older than the latest and is ignored; the first price of 10 drops out.
    for (const RecordedPrice& line : {abroad, sale(30, 2), sale(40, 2), sale(50, 1)})
        UpdKlLtPrijs(ctx, line);
    EXPECT_EQ(stored({&op_prijs, &op_prijs2, &op_prijs3, &op_aant, &op_aant2, &op_aant3}),
              (Stored{40, 30, 20, 41, 31, 23}));
    EXPECT_EQ(stored({&op_munt, &op_munt3, &op_prijs3vv, &op_dat3, &op_datvk}),
              (Stored{"", dollar, 22, today.addDays(1), today.addDays(2)}));
}

TEST_F(PriceHistoryTest, QuotesAndSalesLeaveEachOtherAlone)
{
    const auto quote = [&](Decimal price, int daysLater) {
        RecordedPrice line = sale(price, daysLater);
        line.quote = line.promotion = true;
        UpdKlLtPrijs(ctx, line);
    };
    const auto state = [&] { return stored({&op_prijs, &op_prijs_offerte, &op_offerte, &op_promotie}); };
    quote(10, 0);
    EXPECT_EQ(state(), (Stored{0, 10, true, true}));
    UpdKlLtPrijs(ctx, sale(20, 5));
    quote(11, -1);
    // The quote of 11 is older than the one of 10 and changes nothing; the flags are those of the
    // sale.
    EXPECT_EQ(state(), (Stored{20, 10, false, false}));
    // Only earlier quotes count for the date: this one precedes the sale of day 5 and is still
    // recorded. The price of the sale stays.
    quote(12, 1);
    EXPECT_EQ(state(), (Stored{20, 12, false, true}));
}

TEST_F(PriceHistoryTest, APriceSetByHandKeepsTheCurrencyAndIsRecordedOnlyWhenItDiffers)
{
    change(addSpecial(), {{op_prijs, 10}, {op_munt, dollar}, {op_aant, 7}});
    RecordedPrice set{.customer = maes, .article = net, .price = 10, .currency = model::euro, .keepCurrency = true};
    UpdKlPrijs(ctx, set);
    // The price is still 10, so nothing moves to the second place; only op_datvk is set.
    EXPECT_EQ(stored({&op_prijs2, &op_dat, &op_datvk}), (Stored{0, QDate(), today}));
    set.price = 20;
    UpdKlPrijs(ctx, set);
    // The row keeps its dollars, 20 x 1.1 = 22. The old price moves to the second place, but the
    // quantity of 7 stays where it was.
    EXPECT_EQ(stored({&op_prijs, &op_prijsvv, &op_munt, &op_prijs2, &op_aant, &op_dat}),
              (Stored{20, 22, dollar, 10, 7, today}));
}

} // namespace
} // namespace orbelin::test
