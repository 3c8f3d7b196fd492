/*
 * Checks the margin lists per agent, article and invoice, the profit figures, and the percentage
 * they show. A test stores documents through the fixture's helpers, runs a list for a period and
 * compares chosen columns as text, so values and row order are checked together. Credit notes are
 * entered with positive numbers and have to come out negative. Much of the data is there to be
 * left out, and the lists differ in what they leave out: a line without an article, a missing
 * header or an unknown customer does not count the same in each.
 */
#include "core/amounts.h"
#include "core/global_settings.h"
#include "history_fixture.h"
#include "statistics/margin_statistics.h"

namespace orbelin::test {
namespace {

// The customers' names run in a different order from their codes: 000002 Aerts, 000004 Bakker,
// 000003 Maes, 000001 Zeger. A list sorted by name can therefore not be mistaken for one sorted by
// code.
class MarginStatisticsTest : public HistoryTest {
protected:
    void SetUp() override
    {
        agent("AG1", "Jan");
        agent("AG2", "Piet");
        customer("000001", "Zeger", "AG2");
        customer("000002", "Aerts", "AG1");
        customer("000003", "Maes", "GONE"); // an agent that the agents do not know
        customer("000004", "Bakker", "");
        group("KB", "Kabels");
        group("LA", "Lampen");
    }

    /// The given columns of every row, joined by blanks.
    template <typename Rows>
    static std::vector<QString> rowsOf(const Rows& rows, const QStringList& columns)
    {
        // Takes any row type with size() and value(), since the lists do not all return the same
        // one. An empty cell still gets its blank, so a row without agent code and name starts
        // with two blanks.
        std::vector<QString> texts;
        for (size_t at = 0; at < rows.size(); ++at) {
            QStringList row;
            for (const QString& column : columns) {
                const Value& value = rows.value(at, column);
                // Numbers are written by their decimal value and not by a display format, which is
                // why 43.5 is expected below and not 43.50.
                row << (value.type() == ValueType::Number ? value.number().toString() : value.text());
            }
            texts.push_back(row.join(' '));
        }
        return texts;
    }

    // Documents and periods are placed relative to this day, so what matters in a test is the
    // distance in days and not the date.
    const QDate day{2026, 3, 10};
};

TEST(MarginPercent, IsTheMarkUpOnThePurchase)
{
    // The difference is divided by the purchase, so 125 against 100 gives 25, and a credit note of
    // -125 against -100 gives 25 as well. A purchase of zero gives 0 instead of a division, and 1
    // against 3 is rounded to two decimals, -66.67.
    const struct {
        Decimal sale, purchase, margin;
    } cases[] = {
        {125, 100, 25}, {-125, -100, 25}, {90, 100, -10}, {10, 0, 0}, {0, 0, 0}, {1, 3, -66.67_d}, {2, 3, -33.33_d},
    };
    for (const auto& c : cases)
        EXPECT_EQ(marginPercent(c.sale, c.purchase), c.margin)
            << c.sale.toString().toStdString() << " / " << c.purchase.toString().toStdString();
}

TEST_F(MarginStatisticsTest, AgentMarginsGiveARowPerSellingDocumentUnderTheCustomersAgent)
{
    // Two pieces at 62.5 sell for 125 and cost 2 x 50 = 100, a margin of 25 %.
    document("F", "10", "000001", day, {{.aan = 2, .bedbf = 62.5_d, .akp = 50}});
    document("K", "11", "000001", day.addDays(-1), {{.aan = 1, .bedbf = 125, .akp = 100}});
    document("F", "12", "000002", day, {{.aan = 1, .bedbf = 10, .art = "", .oms = "tekst"}}); // sells nothing
    // The second line has no article and a price of 0, so the document still totals 10 against 8,
    // which is 25 %.
    document("F", "13", "000002", day, {{.aan = 1, .bedbf = 10, .akp = 8}, {.aan = 3, .bedbf = 0, .art = ""}});
    document("F", "14", "000003", day, {{.aan = 1, .bedbf = 20, .akp = 10}});
    // No purchase price is given, so the cost is 0 and the margin is shown as 0.
    document("F", "15", "000004", day, {{.aan = 1, .bedbf = 30}});
    document("F", "16", "000009", day, {{.aan = 1, .bedbf = 30}});              // a customer that is gone
    document("F", "17", "000002", day.addDays(-30), {{.aan = 1, .bedbf = 30}}); // before the period

    const QStringList columns{"Agent", "AgNaam", "Klant", "Dok", "Factuur", "TotVkp", "TotAkp", "Marge"};
    const AgentMarginSelection period{.sel_vandat = day.addDays(-7), .sel_totdat = day};
    // Rows go by agent, then customer, then date: credit note 11 is a day older than invoice 10
    // and comes first. Invoices 12, 16 and 17 are missing for the reasons noted where they are
    // stored.
    EXPECT_EQ(rowsOf(agentMargins(ctx, period), columns), (std::vector<QString>{
                                                              "  000003 F 14 20 10 100",
                                                              "  000004 F 15 30 0 0",
                                                              "AG1 Jan 000002 F 13 10 8 25",
                                                              "AG2 Piet 000001 K 11 -125 -100 25",
                                                              "AG2 Piet 000001 F 10 125 100 25",
                                                          }))
        << "an agent that is gone heads its customers with those without one";
    // The period is a single day that counts as both first and last day, so credit note 11 of the
    // day before falls out.
    EXPECT_EQ(rowsOf(agentMargins(ctx, {.sel_vandat = day, .sel_totdat = day, .sel_agent = "AG2"}), {"Factuur"}),
              std::vector<QString>{"10"});
    // A period that ends before it starts gives an empty list.
    EXPECT_TRUE(agentMargins(ctx, {.sel_vandat = day, .sel_totdat = day.addDays(-1)}).isEmpty());
}

TEST_F(MarginStatisticsTest, AgentMarginsCarryTheAgentsIndexFigures)
{
    // Stored directly and not through agent(), because the two index figures have to be set along
    // with the code and name.
    ctx.db.insert(db::Row(agpx::table)
                      .set(agpx::ag_cod, "AG3")
                      .set(agpx::ag_naam, "Mia")
                      .set(agpx::ag_promar, 20)
                      .set(agpx::ag_jromzet, 5000));
    customer("000005", "Claes", "AG3");
    document("F", "1", "000005", day, {{.aan = 1, .bedbf = 10, .akp = 8}});
    const printing::PrintCursor rows = agentMargins(ctx, {.sel_vandat = day, .sel_totdat = day});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.number(0, "AgProMarge"), 20);
    EXPECT_EQ(rows.number(0, "AgJrOmzet"), 5000);
    EXPECT_EQ(rows.text(0, "KlNaam"), "Naam 000005") << "the name on the document";
}

TEST_F(MarginStatisticsTest, PricesPerHundredCountPerPieceAsInvoiced)
{
    // Has to be set before the lists run, as they are computed from the context. With a price per
    // 100, 1000 pieces at 4.35 sell for 43.5 and cost 30 at 3, so the margin is 13.5 / 30 = 45 %.
    ctx.ms.ms_aant = true;
    document("F", "1", "000002", day, {{.aan = 1000, .bedbf = 4.35_d, .ehc = "100", .akp = 3}});
    const QStringList totals{"TotVkp", "TotAkp", "Marge"};
    EXPECT_EQ(rowsOf(agentMargins(ctx, {.sel_vandat = day, .sel_totdat = day}), totals),
              std::vector<QString>{"43.5 30 45"});
    EXPECT_EQ(rowsOf(invoiceMargins(ctx, {.sel_vandat = day, .sel_totdat = day}), {"Vkp", "Akp", "Marge"}),
              std::vector<QString>{"43.5 30 45"});
    // This list shows the price of one piece as well: 4.35 / 100 = 0.0435, and 3 / 100 = 0.03.
    EXPECT_EQ(rowsOf(articleMargins(ctx, {.sel_vandat = day, .sel_totdat = day}),
                     {"Vkp", "Akp", "Aantal", "TotVkp", "TotAkp", "Marge"}),
              std::vector<QString>{"0.0435 0.03 1000 43.5 30 45"});
    // The profit figures stay per hundred.
    EXPECT_EQ(rowsOf(profitFigures(ctx, {.sel_vandat = day, .sel_totdat = day}), {"Vkp", "Akp", "Aant"}),
              std::vector<QString>{"4.35 3 1000"});
}

TEST_F(MarginStatisticsTest, ArticleMarginsListTheArticleLinesOfTheChosenGroups)
{
    group("ZZ", "Zekeringen");
    // The lines are stored out of order by group and article, so the sorted result cannot come
    // from the order of storage. L2 sells for 2 x 15 = 30 against 20, a margin of 50 %.
    document("F", "1", "000001", day,
             {{.gro = "LA", .aan = 2, .bedbf = 15, .akp = 10, .art = "L2"},
              {.gro = "KB", .aan = 1, .bedbf = 10, .art = "K9"},
              {.gro = "KB", .aan = 1, .bedbf = 12, .akp = 8, .art = "K1"},
              {.gro = "KB", .aan = 1, .bedbf = 0, .art = "K0"},  // sells nothing
              {.gro = "KB", .aan = 1, .bedbf = 10, .art = ""},   // a text line
              {.gro = "XX", .aan = 1, .bedbf = 10, .art = "X1"}, // a group that the groups do not know
              {.gro = "ZZ", .aan = 1, .bedbf = 10, .art = "Z1"}});
    document("K", "2", "000002", day.addDays(-1), {{.gro = "KB", .aan = 1, .bedbf = 12, .akp = 8, .art = "K1"}});
    // A line whose document is gone.
    ctx.db.insert(db::Row(f_fhpx::table)
                      .set(f_fhpx::fh_dok, "F")
                      .set(f_fhpx::fh_nrf, "99")
                      .set(f_fhpx::fh_klt, "000003")
                      .set(f_fhpx::fh_dat, day)
                      .set(f_fhpx::fh_gro, "LA")
                      .set(f_fhpx::fh_art, "L1")
                      .set(f_fhpx::fh_aan, 1)
                      .set(f_fhpx::fh_bedbf, 5));

    // A line of the period whose document is dated before it.
    document("F", "3", "000004", day.addDays(-60), {});
    // The line's own date decides whether it falls in the period, so it is listed although its
    // document is 60 days older. The customer's name still comes from that document.
    ctx.db.insert(db::Row(f_fhpx::table)
                      .set(f_fhpx::fh_dok, "F")
                      .set(f_fhpx::fh_nrf, "3")
                      .set(f_fhpx::fh_klt, "000004")
                      .set(f_fhpx::fh_dat, day)
                      .set(f_fhpx::fh_gro, "ZZ")
                      .set(f_fhpx::fh_art, "Z2")
                      .set(f_fhpx::fh_aan, 1)
                      .set(f_fhpx::fh_bedbf, 4));

    const QStringList columns{"groep", "Artikel", "Dok", "Factuur", "KlNaam", "Aantal", "TotVkp", "Marge"};
    const auto listed = [&](const QString& from, const QString& to) {
        return rowsOf(
            articleMargins(ctx, {.sel_vandat = day.addDays(-7), .sel_totdat = day, .vangroep = from, .totgroep = to}),
            columns);
    };
    // The credit note is a day older than the invoice with the same article and therefore comes
    // first; quantity and sale are negative, while the margin stays 50 %.
    const std::vector<QString> cables{
        "KB K1 K 2 Naam 000002 -1 -12 50", // article, then date
        "KB K1 F 1 Naam 000001 1 12 50",
        "KB K9 F 1 Naam 000001 1 10 0",
    };
    // The cables open the full list because KB sorts before LA and ZZ, so the remaining four rows
    // can simply be added behind them.
    std::vector<QString> every = cables;
    every.insert(every.end(), {"LA L1 F 99  1 5 0", "LA L2 F 1 Naam 000001 2 30 50", "ZZ Z1 F 1 Naam 000001 1 10 0",
                               "ZZ Z2 F 3 Naam 000004 1 4 0"});
    EXPECT_EQ(listed("", ""), every);
    EXPECT_EQ(listed("KB", ""), cables) << "a first group alone is that group";
    EXPECT_EQ(listed("", "KB"), every) << "a last group alone restricts nothing";
    // Both ends of the range count: two lines of LA and two of ZZ.
    EXPECT_EQ(listed("LA", "ZZ").size(), 4);
    const ArticleMargins rows = articleMargins(ctx, {.sel_vandat = day, .sel_totdat = day, .vangroep = "KB"});
    EXPECT_EQ(rows.text(0, "GroepsOms"), "Kabels");
}

TEST_F(MarginStatisticsTest, InvoiceMarginsCountEveryLineAndEveryDocument)
{
    // Text lines do count in this list: the sale is 10, the purchase 0, and the margin 0 because
    // there is nothing to divide by.
    document("F", "30", "000001", day, {{.aan = 1, .bedbf = 10, .art = "", .oms = "tekst"}}); // text lines only
    // The second line adds 25 to the sale and nothing to the purchase. That makes 125 against 80,
    // and 45 / 80 = 56.25 %.
    document("F", "20", "000002", day, {{.aan = 1, .bedbf = 100, .akp = 80}, {.gro = "900", .bedbf = 25, .art = ""}});
    document("K", "21", "000002", day.addDays(-2), {{.aan = 1, .bedbf = 125, .akp = 100}});
    // A document without lines still gets a row, with zeros.
    document("F", "10", "000004", day, {});                                  // without lines
    // This one is left out of the list, because its customer has no record to take a name from.
    document("F", "40", "000009", day, {{.aan = 1, .bedbf = 10, .akp = 5}}); // a customer that is gone

    const QStringList columns{"Klant", "Naam", "Factuur", "Vkp", "Akp", "Marge"};
    const InvoiceMarginSelection period{.sel_vandat = day.addDays(-30), .sel_totdat = day};
    // "Klantnaam" orders by name, then number; a programming line raises the sale, not the purchase.
    EXPECT_EQ(rowsOf(invoiceMargins(ctx, period), columns), (std::vector<QString>{
                                                                "000002 Aerts 20 125 80 56.25",
                                                                "000002 Aerts 21 -125 -100 25",
                                                                "000004 Bakker 10 0 0 0",
                                                                "000001 Zeger 30 10 0 0",
                                                            }));
    // By code, a customer's documents go by date, so 21, two days older, comes before 20. By name
    // they went by number, which gave 20 before 21.
    InvoiceMarginSelection byCode = period;
    byCode.order = InvoiceMarginSelection::Order::CustomerCode;
    EXPECT_EQ(rowsOf(invoiceMargins(ctx, byCode), {"Klant", "Factuur"}),
              (std::vector<QString>{"000001 30", "000002 21", "000002 20", "000004 10"}))
        << "each customer's documents by date";
    InvoiceMarginSelection one = period;
    one.sel_klant = "000002";
    EXPECT_EQ(invoiceMargins(ctx, one).size(), 2);
}

TEST_F(MarginStatisticsTest, ProfitFiguresListLinesWithGroupAndArticlePerCustomerAndGroup)
{
    // The first line has a discount of 10 % on a price of 10, so 9 is expected. The last two lines
    // lack a group or an article and do not appear.
    document("F", "1", "000002", day,
             {{.gro = "LA", .aan = 2, .bedbf = 10, .kor = 10, .akp = 6},
              {.gro = "KB", .aan = 1, .bedbf = 5, .akp = 3},
              {.gro = "", .aan = 1, .bedbf = 5, .art = "X"},
              {.gro = "900", .bedbf = 25, .art = ""}});
    // A discount of 50 % in the other field halves the price to 5. In this list the credit note
    // shows in the quantity, -1, while both prices stay positive.
    document("K", "2", "000002", day.addDays(-1), {{.gro = "LA", .aan = 1, .bedbf = 10, .glkort = 50, .akp = 6}});
    document("F", "3", "000001", day, {{.gro = "KB", .aan = 1, .bedbf = 7, .akp = 3}});
    const QStringList columns{"Klant", "Naam", "Groep", "Vkp", "Akp", "Aant"};
    // Rows go by customer code, then group. Lines are not added up: the two of group LA stay
    // apart, with the older credit note first.
    EXPECT_EQ(rowsOf(profitFigures(ctx, {.sel_vandat = day.addDays(-30), .sel_totdat = day}), columns),
              (std::vector<QString>{
                  "000001 Zeger KB 7 3 1",
                  "000002 Aerts KB 5 3 1",
                  "000002 Aerts LA 5 6 -1",
                  "000002 Aerts LA 9 6 2",
              }));
    // Customer 000001 has one line in the period, so the selection by customer leaves a single
    // row.
    EXPECT_EQ(profitFigures(ctx, {.sel_vandat = day, .sel_totdat = day, .sel_klt = "000001"}).size(), 1);
}

} // namespace
} // namespace orbelin::test
