/*
 * Checks the lists drawn from a firm's master data: net prices per customer, customer price rules,
 * offered purchase prices and articles by date. Each test adds its own records through the shared
 * price data, runs a list with several selections and compares the rows, in order, as short
 * strings. The lists come back in different shapes: a print cursor that is absent when the user
 * stops, a query to run on the database, or report rows read one at a time. The articles G100 and
 * N100 come with the price data, so they turn up wherever a selection does not exclude them.
 */
#include "statistics/master_lists.h"

#include "core/amounts.h"
#include "pricing/price_fixture.h"
#include "pricing/selling_price.h"

namespace orbelin::test {
namespace {

// The second customer has the higher code but the name that sorts first, so a list ordered by name
// can be told from one ordered by code.
class MasterLists : public EmptyFirmTest {
protected:
    MasterLists()
    {
        data.add({{klpx::kl_cod, "000002"}, {klpx::kl_nam, "Bouw Peeters"}});
        // The purchase price test relies on this group: it expects an offer in it to stay out of
        // the list.
        data.add({{f_grpx::gr_cod, "LAM"}, {f_grpx::gr_oms, "LAMPEN"}, {f_grpx::gr_nafd, true}});
    }

    // Stock is off unless asked for, so a stockOnly selection finds just the articles a test has
    // marked.
    void article(const QString& group, const QString& code, bool stock = false)
    {
        using namespace f_arpx;
        data.add({{ar_grc, group},
                  {ar_cod, code},
                  {ar_omn, "Art " + code},
                  {ar_berek, 1},
                  {ar_vkp, 10},
                  {ar_voorraad, stock}});
    }

    /// "customer group code" per row.
    QStringList listed(const NetPriceSelection& selection)
    {
        const std::optional<printing::PrintCursor> rows = netPriceList(ctx, selection);
        // Not fatal, because ASSERT macros need a function that returns void. The loop therefore
        // looks at rows again before reading from it.
        EXPECT_TRUE(rows.has_value());
        QStringList texts;
        for (size_t at = 0; rows && at < rows->size(); ++at)
            texts << rows->text(at, "Klant") + " " + rows->text(at, "Groep") + " " + rows->text(at, "Art");
        return texts;
    }

    // Built before the constructor body runs, which already writes through it.
    PriceData data{ctx};
};

TEST_F(MasterLists, TheNetPriceIsThatOfANewSalesLineLessItsDiscount)
{
    data.addRange("N100", "N100", 5, 10); // the net price plus 10 %, less 5 %
    const std::optional<printing::PrintCursor> rows = netPriceList(ctx, {.customer = data.maes});
    ASSERT_TRUE(rows.has_value());
    // Fatal, since row 1 is read by its index at the end.
    ASSERT_EQ(rows->size(), 2);
    for (size_t at = 0; at < rows->size(); ++at) {
        const ArticleKey key{rows->text(at, "Groep"), rows->text(at, "Art")};
        // Asks for the price as a new line of today would get it, without promotions, so that the
        // list is held against the price function itself.
        const SellingPrice line = VykKlPrijsArt(
            ctx, {.customer = data.maes, .article = key, .date = ctx.clock.today(), .noPromotions = true});
        SCOPED_TRACE(key.code.toStdString());
        EXPECT_EQ(line.discount.isZero(), key == data.gross) << "a discount of 0 lists the price returned";
        EXPECT_EQ(rows->number(at, "Prijs"), MinPercent(line.price, line.discount));
        EXPECT_EQ(rows->text(at, "Naam"), "Elektro Maes");
    }
    // 80 becomes 88, and 5 % of that is 4.40, which leaves 83.60. The fixed number catches an
    // error that the list and the price function would share.
    EXPECT_EQ(rows->number(1, "Prijs"), 83.6_d) << "80 net, plus 10 %, less 5 %";
}

// Without a selection each article appears for both customers, by article code and then by
// customer code. The code of eleven characters must come through uncut.
TEST_F(MasterLists, NetPricesOfEveryCustomerSideBySideWithWholeCodes)
{
    article("KAB", "1234567890A");
    EXPECT_EQ(listed({}), (QStringList{"000001 KAB 1234567890A", "000002 KAB 1234567890A", "000001 KAB G100",
                                       "000002 KAB G100", "000001 KAB N100", "000002 KAB N100"}));
    // Stopped by the user: nothing to print.
    prompt.willStopAt(3);
    // The full list has six rows. A stop at the third look must give no list at all, not a shorter
    // one.
    EXPECT_FALSE(netPriceList(ctx, {}).has_value());
}

TEST_F(MasterLists, TheNetPriceListsGroupAndArticleRanges)
{
    for (const QString code : {"50", "51", "60", "61", "9A"})
        article("KAB", code);
    // The stocked article sits in the last group, so it shows which group limit was applied: it is
    // listed when only toGroup is KAB, and gone when only fromGroup is KAB.
    article("ZZZ", "55", true);
    // A first article without a last one starts after that code: 50 gives 51, 60 and 61, while 9A,
    // G100 and N100 stay out. With a last article both ends count, so 50 to 60 includes 50 and 60.
    const struct {
        NetPriceSelection selection;
        QStringList rows;
    } cases[] = {
        {{.customer = "000002", .fromGroup = "KAB", .fromArticle = "50"},
         {"000002 KAB 51", "000002 KAB 60", "000002 KAB 61"}},
        {{.customer = "000002", .fromGroup = "KAB", .fromArticle = "50", .toArticle = "60"},
         {"000002 KAB 50", "000002 KAB 51", "000002 KAB 60"}},
        // A last group alone counts for nothing; a first group alone is that group.
        {{.customer = "000002", .toGroup = "KAB", .stockOnly = true}, {"000002 ZZZ 55"}},
        {{.customer = "000002", .fromGroup = "ZZZ"}, {"000002 ZZZ 55"}},
        {{.customer = "000002", .fromGroup = "KAB", .stockOnly = true}, {}},
        {{.customer = "000002", .fromGroup = "KAB", .toGroup = "ZZZ", .fromArticle = "55", .toArticle = "55"},
         {"000002 ZZZ 55"}},
    };
    for (const auto& [selection, rows] : cases)
        EXPECT_EQ(listed(selection), rows)
            << selection.fromGroup.toStdString() << "-" << selection.toGroup.toStdString() << " "
            << selection.fromArticle.toStdString() << "-" << selection.toArticle.toStdString();
}

TEST_F(MasterLists, CustomerPriceRulesAndTheCustomersThatHaveThem)
{
    data.addRange("", "", 5, 0);
    data.addFixedPrice(data.gross, 12);
    data.add({{f_klprz::kp_code, "S"}, {f_klprz::kp_klt, "000002"}, {f_klprz::kp_vangrc, "LAM"}});
    // Differs from the rule before it only by its discount. Both must be listed, although their
    // rows look the same.
    data.add(
        {{f_klprz::kp_code, "S"}, {f_klprz::kp_klt, "000002"}, {f_klprz::kp_vangrc, "LAM"}, {f_klprz::kp_kort, 3}});
    const auto rules = [&](const QString& customer) {
        QStringList texts;
        for (const db::Record& rule : ctx.db.records(customerPriceRules(customer)))
            texts << QStringList{rule[f_klprz::kp_klt], rule[klpx::kl_nam], rule[f_klprz::kp_code],
                                 rule[f_grpx::gr_oms], rule[f_klprz::kp_vanart]}
                         .join('/');
        return texts;
    };
    // An empty customer selects them all. Rows go by customer and then by rule code, so the fixed
    // price K precedes S although it was added later.
    EXPECT_EQ(rules({}), (QStringList{"000001/Elektro Maes/K/KABEL/G100", "000001/Elektro Maes/S/KABEL/",
                                      "000002/Bouw Peeters/S/LAMPEN/", "000002/Bouw Peeters/S/LAMPEN/"}));
    EXPECT_EQ(rules("000002").size(), 2);

    const auto customers = [&](const QString& group) {
        QStringList codes;
        for (const db::Record& customer : ctx.db.records(customersWithPriceRules(group)))
            codes << customer[f_klprz::kp_klt] + " " + customer[klpx::kl_nam];
        return codes;
    };
    EXPECT_EQ(customers({}), (QStringList{"000001 Elektro Maes", "000002 Bouw Peeters"})) << "each once";
    // Customer 000001 drops out, as its rules are for KABEL.
    EXPECT_EQ(customers("LAM"), (QStringList{"000002 Bouw Peeters"}));
}

TEST_F(MasterLists, NewPurchasePricesWaitingToBeApplied)
{
    using namespace f_larpx;
    // A group after LAM, needed to show that a first group alone does not end the range.
    data.add({{f_grpx::gr_cod, "ZZZ"}, {f_grpx::gr_oms, "ZEKERINGEN"}});
    // The discount is the present one; the last two values are the offer. A newPrice of 0 stands
    // for no new price.
    const auto offer = [&](const QString& group, const QString& code, Decimal discount, Decimal newPrice,
                           Decimal newDiscount) {
        data.add({{lar_grc, group},
                  {lar_cod, code},
                  {lar_det, "000100"},
                  {lar_kor, discount},
                  {lar_nwakp, newPrice},
                  {lar_nwkor, newDiscount}});
    };
    offer("KAB", "100", 20, 110, 20); // a new price, the same discount
    offer("KAB", "99", 20, 0, 25);    // a new discount alone; 99 comes before 100
    offer("KAB", "98", 20, 105, 25);  // both
    offer("LAM", "1", 0, 10, 0);      // a group left out of article lists
    offer("ZZZ", "1", 0, 10, 5);
    const auto listed = [&](const NewPriceSelection& selection) {
        const report::Rows rows = newPurchasePrices(ctx, selection);
        EXPECT_EQ(rows.columns().front().name, "Artikel");
        // Finds both columns by name, so their position may change. A name that is not there would
        // give an index past the last column.
        const auto group = std::ranges::find(rows.columns(), "lar_grc", &report::Column::name) - rows.columns().begin();
        const auto code = std::ranges::find(rows.columns(), "lar_cod", &report::Column::name) - rows.columns().begin();
        QStringList texts;
        report::Values row;
        // The reader fills the same row on each call and returns false at the end, so the texts
        // are taken out before the next call.
        for (auto next = rows.read(); next(row);)
            texts << row[size_t(group)].text() + " " + row[size_t(code)].text();
        return texts;
    };
    EXPECT_EQ(listed({}), (QStringList{"KAB 98", "KAB 99", "KAB 100", "ZZZ 1"}));
    // 98 goes from 20 to 25 and ZZZ 1 from 0 to 5, each with a new price. 100 keeps its 20, and
    // 99, which has no new price, stays out although its discount changes.
    EXPECT_EQ(listed({.changedDiscountOnly = true}), (QStringList{"KAB 98", "ZZZ 1"}));
    EXPECT_EQ(listed({.fromGroup = "LAM"}), (QStringList{"ZZZ 1"})) << "that group and every one after it";
    EXPECT_EQ(listed({.fromGroup = "KAB", .toGroup = "KAB"}).size(), 3);
}

TEST_F(MasterLists, ArticlesByADateOfTheirLife)
{
    using namespace f_arpx;
    db::Row sold = data.articleRow(data.gross);
    data.change(sold, {{ar_datv, QDate(2026, 3, 1)}, {ar_datc, QDate(2025, 1, 1)}});
    // One day later than the other article, and with a description that starts with A, so that
    // range ends and sort order both show.
    data.change(data.articleRow(data.net), {{ar_datv, QDate(2026, 3, 2)}, {ar_omn, "Aansluitkabel"}});
    const auto listed = [&](const ArticleDateSelection& selection) {
        QStringList codes;
        for (const db::Record& article : ctx.db.records(articlesByDate(selection)))
            codes << article[ar_cod] + " " + article[f_grpx::gr_oms];
        return codes;
    };
    const QDate day(2026, 3, 1);
    // Both ends belong to the range; otherwise a range of one day would be empty.
    EXPECT_EQ(listed({.from = day, .to = day}), (QStringList{"G100 KABEL"})) << "the one day";
    EXPECT_EQ(listed({.from = day, .to = day.addDays(1)}), (QStringList{"G100 KABEL", "N100 KABEL"}));
    // By code G100 leads; by description Aansluitkabel brings N100 to the front.
    EXPECT_EQ(listed({.from = day, .to = day.addDays(1), .order = ArticleDateSelection::Order::Description}),
              (QStringList{"N100 KABEL", "G100 KABEL"}));
    EXPECT_EQ(listed({.from = day, .to = day.addDays(1), .group = "LAM"}), QStringList());
    // Moves the selection from ar_datv to ar_datc, which this test sets on G100 alone.
    const ArticleDateSelection created{
        .field = ArticleDateSelection::DateField::Created, .from = QDate(2025, 1, 1), .to = QDate(2025, 1, 1)};
    EXPECT_EQ(listed(created), (QStringList{"G100 KABEL"}));
    EXPECT_EQ(articlesByDateTitle(created), "Artikel gecreëerd tussen 01.01.25 en 01.01.25");
}

} // namespace
} // namespace orbelin::test
