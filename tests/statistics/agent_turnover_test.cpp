/*
 * Checks the turnover per agent and origin by storing invoices and credit notes and comparing the
 * rows of agentTurnover as text. The fixture sets up agents, customers and origins; each test adds
 * its documents and reads them back through rowsOf in one or more of the three lists. A line that
 * gives no amount of its own counts for 10 in the expected rows. The lists differ on purpose:
 * levies count in AgentOrigin only, and Lines shows no freight.
 */
#include "core/global_settings.h"
#include "history_fixture.h"
#include "schema/koersen.h"
#include "schema/mntpx.h"
#include "statistics/agent_turnover.h"

namespace orbelin::test {
namespace {

using List = AgentTurnoverSelection::List;

// Each row becomes "agent origin turnover freight", so a test can state a whole list in one
// comparison.
class AgentTurnoverTest : public HistoryTest {
protected:
    void SetUp() override
    {
        ctx.ms.ms_prtdechoofd = 2;
        // The `true` marks AG1, and TEL below; a selection with sel_geselagt or sel_gesel at 2
        // keeps the marked ones.
        agent("AG1", "Jan", true);
        agent("AG2", "Piet");
        customer("K1", "Bakker", "AG1");
        customer("K2", "Aerts", "AG2");
        customer("K3", "Claes", "GONE"); // counts nowhere
        origin("TEL", "Telefoon", true);
        origin("WEB", "Webwinkel");
    }

    std::vector<QString> rowsOf(AgentTurnoverSelection selection) const
    {
        // Without dates of its own a selection covers 2026, so a test needs to give dates only
        // when the range itself matters.
        if (!selection.sel_vandat.isValid())
            selection.sel_vandat = QDate(2026, 1, 1);
        if (!selection.sel_totdat.isValid())
            selection.sel_totdat = QDate(2026, 12, 31);
        const printing::PrintCursor rows = agentTurnover(ctx, selection);
        std::vector<QString> texts;
        for (size_t at = 0; at < rows.size(); ++at) {
            QString text = rows.text(at, "Agent") + " " + rows.text(at, "Oorspr") + " " +
                           rows.number(at, "Totaal").toString() + " " + rows.number(at, "PortKost").toString();
            // The list of lines also names the customer and the document, the kind and number
            // joined: "F" and "1" give "F1".
            if (selection.list == List::Lines)
                text += " " + rows.text(at, "Klant") + " " + rows.text(at, "Dok") + rows.text(at, "Factuur");
            texts.push_back(text);
        }
        return texts;
    }
};

TEST_F(AgentTurnoverTest, FreightOncePerInvoiceAndLeviesInTheFirstListOnly)
{
    // Two origins on one invoice: its freight goes with its first counted line.
    document("F", "1", "K1", QDate(2026, 3, 1),
             {{.aan = 2, .oorspr = "WEB", .levies = 0.5_d}, {.aan = 1, .oorspr = "TEL"}}, 7.5_d);
    document("K", "2", "K2", QDate(2026, 3, 2), {{.aan = 1, .oorspr = "TEL"}}, 2); // a credit note, freight too
    document("F", "3", "K2", QDate(2026, 3, 3), {{.aan = 0, .oorspr = "TEL"}}, 9); // nothing counted: no freight
    document("F", "4", "K3", QDate(2026, 3, 3), {{.aan = 5, .oorspr = "TEL"}}, 9); // agent unknown
    document("F", "5", "K1", QDate(2025, 12, 31), {{.aan = 5, .oorspr = "TEL"}});  // before the range

    // WEB has 2 x 10 plus levies of 2 x 0.5, so 21 here and 20 in the other two lists. The credit
    // note turns both its turnover and its freight negative: -10 and -2.
    EXPECT_EQ(rowsOf({.list = List::AgentOrigin}),
              (std::vector<QString>{"AG1 TEL 10 0", "AG1 WEB 21 7.5", "AG2 TEL -10 -2"}));
    EXPECT_EQ(rowsOf({.list = List::OriginAgent}),
              (std::vector<QString>{"TEL AG1 10 0", "TEL AG2 -10 -2", "WEB AG1 20 7.5"}));
    EXPECT_EQ(rowsOf({.list = List::Lines}),
              (std::vector<QString>{"AG1 TEL 10 0 K1 F1", "AG1 WEB 20 0 K1 F1", "AG2 TEL -10 0 K2 K2"}));
    // A range that ends before it begins gives no rows and no error.
    EXPECT_TRUE(rowsOf({.sel_vandat = QDate(2026, 4, 1), .sel_totdat = QDate(2026, 3, 1)}).empty());
}

TEST_F(AgentTurnoverTest, TheFreightGoesWithTheFirstLineByLineNumberNotAsStored)
{
    document("F", "1", "K1", QDate(2026, 3, 1), {{.oorspr = "WEB"}}, 7.5_d); // detail 10
    using namespace f_fhpx;
    // Detail "05" is stored after detail "10" but comes before it by number, so the freight of 7.5
    // has to go to TEL and not to WEB.
    ctx.db.insert(db::Row(f_fhpx::table)
                      .set(fh_dok, "F")
                      .set(fh_nrf, "1")
                      .set(fh_det, "05")
                      .set(fh_klt, "K1")
                      .set(fh_dat, QDate(2026, 3, 1))
                      .set(fh_art, "ART")
                      .set(fh_aan, 1)
                      .set(fh_ehc, "ST")
                      .set(fh_bedbf, 10)
                      .set(fh_oorspr, "TEL"));
    EXPECT_EQ(rowsOf({}), (std::vector<QString>{"AG1 TEL 10 7.5", "AG1 WEB 10 0"}));
    EXPECT_EQ(rowsOf({.list = List::Lines}), (std::vector<QString>{"AG1 TEL 10 0 K1 F1", "AG1 WEB 10 0 K1 F1"}));
}

TEST_F(AgentTurnoverTest, FreightAndLeviesOfAnotherCurrencyCountAtTheRateOfTheDocumentsDay)
{
    ctx.sysvar.eurodos = true;
    ctx.ms.ms_muntafk = "EUR";
    // The rate is filed under the currency's code, "000030", and not under "USD". It dates from 1
    // March and the invoices from 5 March, so the latest earlier rate has to be found.
    ctx.db.insert(db::Row(mntpx::table).set(mntpx::mt_cod, "000030").set(mntpx::mt_munt, "USD"));
    ctx.db.insert(db::Row(koersen::table)
                      .set(koersen::ks_munt, "000030")
                      .set(koersen::ks_dat, QDate(2026, 3, 1))
                      .set(koersen::ks_coef2, 1.10_d));
    document("F", "1", "K1", QDate(2026, 3, 5), {{.aan = 2, .oorspr = "TEL", .levies = 1.10_d}}, 11);
    document("F", "2", "K1", QDate(2026, 3, 5), {{.aan = 1, .oorspr = "WEB", .levies = 1.10_d}}, 11);
    // Only invoice 1 moves to the other currency: levies of 2 x 1.10 / 1.10 = 2 make 22, and
    // freight of 11 / 1.10 is 10. Invoice 2 has the same levies and freight per piece and document
    // but stays in the standard currency, which gives 11.1 and 11.
    ctx.db.update(f_fhhpx::table, f_fhhpx::fhh_nr == "1", {db::assign(f_fhhpx::fhh_mnt, "000030")});
    // The price is in the standard currency already; the levies and the freight are in the document's.
    EXPECT_EQ(rowsOf({}), (std::vector<QString>{"AG1 TEL 22 10", "AG1 WEB 11.1 11"}));
    EXPECT_EQ(rowsOf({.list = List::OriginAgent}), (std::vector<QString>{"TEL AG1 20 10", "WEB AG1 10 11"}));
}

TEST_F(AgentTurnoverTest, SelectAgentsAndOrigins)
{
    // The last two lines have origins that SetUp doesn't add. Both are shown as XXX, yet each
    // keeps a row of its own instead of being added together.
    document("F", "1", "K1", QDate(2026, 3, 1),
             {{.oorspr = "TEL"}, {.oorspr = "WEB"}, {.oorspr = ""}, {.oorspr = "ZZZ"}});
    document("F", "2", "K2", QDate(2026, 3, 1), {{.oorspr = "WEB"}});
    EXPECT_EQ(rowsOf({}),
              (std::vector<QString>{"AG1 TEL 10 0", "AG1 WEB 10 0", "AG1 XXX 10 0", "AG1 XXX 10 0", "AG2 WEB 10 0"}));
    // Only the marked origins: the unknown ones are left out too.
    EXPECT_EQ(rowsOf({.sel_gesel = 2}), std::vector<QString>{"AG1 TEL 10 0"});
    // Only the marked agents, unless one is chosen.
    EXPECT_EQ(rowsOf({.sel_geselagt = 2}).size(), 4);
    // AG2 isn't marked, but choosing an agent by code overrules the marks.
    EXPECT_EQ(rowsOf({.sel_agent = "AG2", .sel_geselagt = 2}), std::vector<QString>{"AG2 WEB 10 0"});
    // A chosen origin holds in lists 2 and 3, not in list 1; list 2 knows no agent.
    EXPECT_EQ(rowsOf({.list = List::AgentOrigin, .sel_oorspr = "WEB"}).size(), 5);
    // The agent and the mark on agents are ignored here, so AG2 appears although AG1 was chosen.
    EXPECT_EQ(rowsOf({.list = List::OriginAgent, .sel_agent = "AG1", .sel_geselagt = 2, .sel_oorspr = "WEB"}),
              (std::vector<QString>{"WEB AG1 10 0", "WEB AG2 10 0"}));
    // One WEB line of each invoice.
    EXPECT_EQ(rowsOf({.list = List::Lines, .sel_oorspr = "WEB"}).size(), 2);
    // The pseudo-origin sorts by its own code among the others.
    EXPECT_EQ(rowsOf({.list = List::OriginAgent}).back(), "XXX AG1 10 0");
}

// The agent comes from the customer's record when the list is made, so after a change of agent the
// invoices already booked count for the new one as well.
TEST_F(AgentTurnoverTest, AllTheTurnoverMovesWithTheCustomersAgent)
{
    document("F", "1", "K1", QDate(2026, 3, 1), {{.oorspr = "TEL"}});
    EXPECT_EQ(rowsOf({.sel_agent = "AG1"}).size(), 1);
    ctx.db.update(klpx::table, klpx::kl_cod == "K1", {db::assign(klpx::kl_agt, "AG2")});
    EXPECT_TRUE(rowsOf({.sel_agent = "AG1"}).empty());
    EXPECT_EQ(rowsOf({}), std::vector<QString>{"AG2 TEL 10 0"});
}

TEST_F(AgentTurnoverTest, LineAmountsRoundToTheMainDecimals)
{
    // Replaces the 2 decimals from SetUp, which would leave the amount at 43.50 and show no
    // rounding.
    ctx.ms.ms_aant = true;
    ctx.ms.ms_prtdechoofd = 0;
    // 4.35 per 100 for 1,000 pieces is 43.50, rounded to 44 at 0 decimals.
    document("F", "1", "K1", QDate(2026, 3, 1), {{.aan = 1000, .bedbf = 4.35_d, .ehc = "100", .oorspr = "TEL"}});
    EXPECT_EQ(rowsOf({.list = List::OriginAgent}), std::vector<QString>{"TEL AG1 44 0"});
}

} // namespace
} // namespace orbelin::test
