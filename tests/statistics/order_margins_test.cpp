/*
 * Checks two lists over orders and quotes: the margin of each document, and the lines sold below
 * their system price. The fixture writes headers and lines straight into the tables; a test then
 * sets rounding, currency, rate or section where it needs them, runs a list and reads the print
 * cursor back as text. Settings and updates have to come before the call, because the list works
 * from what is stored at that moment. Both lists select from a start date on, and both can be
 * handed a progress object through which the user stops them.
 */
#include "core/global_settings.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "schema/agpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hopx.h"
#include "schema/f_ofdpx.h"
#include "schema/f_ofhpx.h"
#include "statistics/order_margins.h"
#include "support/firm/firm.h"

#include <functional>

namespace orbelin::test {
namespace {

/// Quotes and orders as the document forms leave them, with the system price of each line.
class OrderMarginsTest : public EmptyFirmTest {
protected:
    // The defaults give one piece of an article at 10 without discount, so a test names just the
    // fields it is about. A line with empty grc and art serves as a text line.
    struct Line {
        QString grc = "KB";
        QString art = "ART1";
        Decimal aant = 1;
        Decimal gelev = 0; ///< orders only
        QString vke = "ST";
        Decimal vkp = 10;
        Decimal kort = 0;
        Decimal akp = 0;
        Decimal gak = 0;
        Decimal systeem = 0;
        QString oms = "Kabel";
    };

    // Inserts the rows directly, so purchase and system prices are exactly those given and nothing
    // is calculated from articles. Currency and rate are not set here; a test that needs them
    // updates the header afterwards.
    void order(const QString& number, QDate date, const std::vector<Line>& lines)
    {
        using namespace f_hopx;
        ctx.db.insert(db::Row(f_hopx::table).set(ho_nr, number).set(ho_dat, date).set(ho_naam, "Klant " + number));
        int code = 0;
        for (const Line& line : lines) {
            using namespace f_dopx;
            // Codes run 000020, 000040 and so on. The zeros in front keep text order equal to
            // entry order; without them 100 would sort before 20.
            code += 20;
            ctx.db.insert(db::Row(f_dopx::table)
                              .set(do_nr, number)
                              .set(do_det, QString::number(code).rightJustified(6, '0'))
                              .set(do_grc, line.grc)
                              .set(do_art, line.art)
                              .set(do_oms, line.oms)
                              .set(do_aant, line.aant)
                              .set(do_gelev, line.gelev)
                              .set(do_vke, line.vke)
                              .set(do_vkp, line.vkp)
                              .set(do_kort, line.kort)
                              .set(do_akp, line.akp)
                              .set(do_gak, line.gak)
                              .set(do_systeem, line.systeem));
        }
    }

    // The agent is stored as a bare code, so a quote can name an agent that has no record of its
    // own.
    void quote(const QString& number, QDate date, const QString& agent, const std::vector<Line>& lines)
    {
        using namespace f_ofhpx;
        ctx.db.insert(db::Row(f_ofhpx::table)
                          .set(oh_nr, number)
                          .set(oh_dat, date)
                          .set(oh_naam1, "Klant " + number)
                          .set(oh_vtw, agent)
                          .set(oh_oms, "Werf " + number));
        int code = 0;
        for (const Line& line : lines) {
            using namespace f_ofdpx;
            code += 20;
            // The delivered quantity of a Line is not written, as it applies to orders alone.
            ctx.db.insert(db::Row(f_ofdpx::table)
                              .set(od_nr, number)
                              .set(od_lnr, QString::number(code).rightJustified(6, '0'))
                              .set(od_grc, line.grc)
                              .set(od_art, line.art)
                              .set(od_oms, line.oms)
                              .set(od_aant, line.aant)
                              .set(od_vke, line.vke)
                              .set(od_vkp, line.vkp)
                              .set(od_kort, line.kort)
                              .set(od_akp, line.akp)
                              .set(od_gak, line.gak)
                              .set(od_systeem, line.systeem));
        }
    }

    static std::vector<QString> rowsOf(const printing::PrintCursor& rows, const QStringList& columns)
    {
        std::vector<QString> texts;
        for (size_t at = 0; at < rows.size(); ++at) {
            QStringList row;
            for (const QString& column : columns) {
                const Value& value = rows.value(at, column);
                // Reads each value by its own type, so numbers and texts can stand in one row. An
                // empty text keeps its place in the join: a quote without an agent name reads as
                // "OFT1 " with a space at the end.
                row << (value.type() == ValueType::Number ? value.number().toString() : value.text());
            }
            texts.push_back(row.join(' '));
        }
        return texts;
    }

    // The tests select from this date on. A document of the day itself counts, one of the day
    // before does not.
    const QDate day{2026, 3, 10};
};

// Selling, line by line: 5 at 10 less 10 % is 45, 1000 at 4.35 per 100 is 43.50, and 1.235 becomes
// 1.24, together 89.74. Purchase is 30 + 30 + 1 = 61. The margin is a percentage of purchase:
// 28.74 / 61 gives 47.11.
TEST_F(OrderMarginsTest, TheOrderCheckCountsWhatWasOrderedPerPieceToTwoDecimals)
{
    ctx.ms.ms_aant = true;
    // Set to 4 to show that the check does not follow it: 1.235 would then stay as it is.
    ctx.ms.ms_rndvkp = 4;
    order("ORD2", day,
          {{.aant = 0, .gelev = 5, .vkp = 10, .kort = 10, .akp = 6, .gak = 7}, // fully delivered
           {.grc = "", .art = "", .aant = 0, .vkp = 0, .oms = "tekst"},
           {.aant = 1000, .vke = "100", .vkp = 4.35_d, .akp = 3, .gak = 3},
           {.aant = 1, .vkp = 1.235_d, .akp = 1, .gak = 1}});            // a fixed 2 decimals
    // Still gives a row. Its purchase total is 0, and the margin must then be 0 instead of a
    // division by zero.
    order("ORD1", day.addDays(1), {});                                   // without lines
    order("ORD0", day.addDays(-1), {{.aant = 5, .vkp = 100, .akp = 1}}); // before the start date

    const QStringList columns{"OrderNr", "Klant", "Vkp", "Akp", "Marge"};
    EXPECT_EQ(rowsOf(documentMargins(ctx, {.sel_datum = day}), columns), (std::vector<QString>{
                                                                             "ORD1 Klant ORD1 0 0 0",
                                                                             "ORD2 Klant ORD2 89.74 61 47.11",
                                                                         }));
    // With sel_afdruk 2 the cost comes from gak: 35 + 30 + 1 = 66. Selling stays 89.74, so the
    // margin is 23.74 / 66, or 35.97 %.
    EXPECT_EQ(rowsOf(documentMargins(ctx, {.sel_datum = day, .sel_afdruk = 2}), {"OrderNr", "Akp", "Marge"}),
              (std::vector<QString>{"ORD1 0 0", "ORD2 66 35.97"}))
        << "against the weighted average purchase price";
}

TEST_F(OrderMarginsTest, EachDocumentCountsInItsOwnCurrencyAndInTheStandardCurrencyAtItsRate)
{
    order("ORD1", day, {{.aant = 2, .vkp = 125, .akp = 100}});
    ctx.db.update(f_hopx::table, f_hopx::ho_nr == "ORD1",
                  {assign(f_hopx::ho_mntafk, "USD"), assign(f_hopx::ho_omr, 1.25_d)});
    order("ORD2", day, {{.aant = 1, .vkp = 100, .akp = 80}});
    // A rate of 1 leaves both pairs of amounts equal, beside the converted ones of ORD1.
    ctx.db.update(f_hopx::table, f_hopx::ho_nr == "ORD2",
                  {assign(f_hopx::ho_mntafk, "EUR"), assign(f_hopx::ho_omr, 1)});
    quote("OFT1", day, "", {{.aant = 1, .vkp = 90, .akp = 60, .systeem = 100}});
    ctx.db.update(f_ofhpx::table, f_ofhpx::oh_nr == "OFT1",
                  {assign(f_ofhpx::oh_mntafk, "USD"), assign(f_ofhpx::oh_omr, 1.25_d)});

    // 250 and 200 dollars at 1.25 dollars for a euro are 200 and 160 euros; the margin stays 25 % either way.
    const QStringList columns{"OrderNr", "Munt", "Vkp", "Akp", "Marge", "Vkp_st", "Akp_st"};
    EXPECT_EQ(rowsOf(documentMargins(ctx, {.sel_datum = day}), columns),
              (std::vector<QString>{"ORD1 USD 250 200 25 200 160", "ORD2 EUR 100 80 25 100 80"}));
    // A dossier in francs states francs for one unit of the document's currency: the rate multiplies.
    ctx.sysvar.eurodos = false;
    // 250 x 35 = 8750 and 200 x 35 = 7000. Dividing here would give amounts below 10.
    ctx.db.update(f_hopx::table, f_hopx::ho_nr == "ORD1", {assign(f_hopx::ho_omr, 35)});
    EXPECT_EQ(rowsOf(documentMargins(ctx, {.sel_datum = day}), {"OrderNr", "Vkp_st", "Akp_st"})[0], "ORD1 8750 7000");
    // Put back before the next check, which divides again: -10 / 1.25 = -8, where multiplying
    // would give -12.5.
    ctx.sysvar.eurodos = true;

    // 10 dollars under the system price are 8 euros.
    EXPECT_EQ(
        rowsOf(adHocPrices(ctx, {.kind = SalesDocument::Quotes, .sel_datum = day}), {"OrderNr", "Munt", "Verschil_st"}),
        std::vector<QString>{"OFT1 USD -8"});
}

TEST_F(OrderMarginsTest, TheQuoteCheckTakesTheChosenAgentsQuotes)
{
    // AG1 is given a record with a name; AG2 appears only as a code on a quote.
    ctx.db.insert(db::Row(agpx::table).set(agpx::ag_cod, "AG1").set(agpx::ag_naam, "Jan"));
    quote("OFT3", day, "AG1", {{.aant = 2, .vkp = 125, .akp = 100}});
    quote("OFT1", day, "AG2", {{.aant = 1, .vkp = 10, .akp = 5}});
    quote("OFT2", day, "", {{.aant = 1, .vkp = 10, .akp = 5}});
    quote("OFT0", day.addDays(-1), "AG1", {{.aant = 1, .vkp = 10, .akp = 5}});

    const QStringList columns{"OrderNr", "Klant", "Vkp", "Akp", "Marge", "Agent", "Oms"};
    // The row shows Jan, taken from the agent's record, where the quote itself holds just AG1.
    EXPECT_EQ(rowsOf(documentMargins(ctx, {.kind = SalesDocument::Quotes, .sel_datum = day, .agent = "AG1"}), columns),
              std::vector<QString>{"OFT3 Klant OFT3 250 200 25 Jan Werf OFT3"});
    const printing::PrintCursor every = documentMargins(ctx, {.kind = SalesDocument::Quotes, .sel_datum = day});
    // Without a chosen agent the name stays empty, also for OFT3, whose agent does have one. The
    // quotes were entered as 3, 1, 2 and come back by number.
    EXPECT_EQ(rowsOf(every, {"OrderNr", "Agent"}), (std::vector<QString>{"OFT1 ", "OFT2 ", "OFT3 "}));
    // Compared as a value, so that the column is known to hold a real date and not a text.
    EXPECT_EQ(every.value(0, "Datum"), Value(day));
    // An agent without quotes gives an empty cursor, not an error.
    EXPECT_TRUE(documentMargins(ctx, {.kind = SalesDocument::Quotes, .sel_datum = day, .agent = "AG9"}).isEmpty());
}

TEST_F(OrderMarginsTest, AdHocPricesAreTheLinesSoldBelowTheSystemPrice)
{
    ctx.ms.ms_rndvkp = 2;
    // The price after discount is what counts, rounded to the two decimals set above. KORTING
    // comes to 9, below 10, and is listed. MINDER comes to 9.50, above its system price of 9, and
    // is not. AFRONDING becomes 10.00 and so equals its system price.
    const std::vector<Line> lines{
        {.art = "LAGER", .vkp = 9, .systeem = 10},                // price lowered
        {.art = "HOGER", .vkp = 11, .systeem = 10},               // price raised
        {.art = "KORTING", .vkp = 10, .kort = 10, .systeem = 10}, // discount raised
        {.art = "MINDER", .vkp = 10, .kort = 5, .systeem = 9},    // discount lowered
        {.art = "GELIJK", .vkp = 10, .systeem = 10},
        {.art = "AFRONDING", .vkp = 9.996_d, .systeem = 10},            // differs only beyond the decimals
        {.grc = "", .art = "", .vkp = 0, .systeem = 0, .oms = "tekst"}, // never priced
    };
    quote("OFT1", day, "", lines);
    quote("OFT0", day.addDays(-1), "", lines);
    // A copy, so that the order has the same prices as the quotes and differs only in the
    // quantities of its first line.
    std::vector<Line> delivered = lines;
    delivered[0].aant = 0;
    delivered[0].gelev = 5;
    order("ORD1", day, delivered);

    const QStringList columns{"OrderNr", "Art", "Aantal", "Vkp", "Systeem", "Klant"};
    // Vkp is the price after discount, hence 9 for KORTING although 10 was entered. Group and
    // article code share one column, with a slash between them.
    EXPECT_EQ(rowsOf(adHocPrices(ctx, {.kind = SalesDocument::Quotes, .sel_datum = day}), columns),
              (std::vector<QString>{"OFT1 KB/LAGER 1 9 10 Klant OFT1", "OFT1 KB/KORTING 1 9 10 Klant OFT1"}));
    EXPECT_EQ(rowsOf(adHocPrices(ctx, {.kind = SalesDocument::Orders, .sel_datum = day}), columns),
              (std::vector<QString>{"ORD1 KB/LAGER 5 9 10 Klant ORD1", "ORD1 KB/KORTING 1 9 10 Klant ORD1"}))
        << "an order line counts what was ordered, also when it is delivered";
}

// The lines come in the order of their document's number and their own section and line code, not in the order in
// which they were entered; and a check that the user stops gives no row.
TEST_F(OrderMarginsTest, DocumentsComeByNumberAndLinesByTheirCodesUnlessStopped)
{
    // B is entered first and gets line code 000020, A gets 000040. By line code alone B would
    // lead.
    order("ORD2", day, {{.art = "B", .vkp = 9, .systeem = 10}, {.art = "A", .vkp = 9, .systeem = 10}});
    order("ORD10", day, {{.art = "C", .vkp = 9, .systeem = 10}});
    // The line entered last goes first, in a section before the other.
    ctx.db.update(f_dopx::table, f_dopx::do_art == "A", {assign(f_dopx::do_rnr, "000000")});
    // The section is compared before the line code: A in 000000 precedes B in 000020, although A
    // has the higher line code.
    ctx.db.update(f_dopx::table, f_dopx::do_art == "B", {assign(f_dopx::do_rnr, "000020")});

    // Document numbers sort as text, so ORD10 precedes ORD2.
    EXPECT_EQ(rowsOf(adHocPrices(ctx, {.kind = SalesDocument::Orders, .sel_datum = day}), {"OrderNr", "Art"}),
              (std::vector<QString>{"ORD10 KB/C", "ORD2 KB/A", "ORD2 KB/B"}));
    EXPECT_EQ(rowsOf(documentMargins(ctx, {.sel_datum = day}), {"OrderNr", "Vkp"}),
              (std::vector<QString>{"ORD10 9", "ORD2 18"}));

    // Runs the same stop test on both lists. Comparing sizes is enough, because a stopped list
    // here is an empty cursor and not an absent one.
    for (const auto& rowsOfList : std::vector<std::function<size_t(Progress*)>>{
             [&](Progress* progress) { return documentMargins(ctx, {.sel_datum = day}, progress).size(); },
             [&](Progress* progress) {
                 return adHocPrices(ctx, {.kind = SalesDocument::Orders, .sel_datum = day}, progress).size();
             }}) {
        // With -1 the run is not stopped. This also clears the last stop set for the list before,
        // which could otherwise cut the counting run short.
        prompt.willStopAt(-1);
        // The counter goes on from run to run, so the looks of a single run are found as a
        // difference.
        const qint64 before = prompt.progressSteps;
        {
            Progress progress(prompt, "Even geduld. Bezig met opbouw rapport ...");
            EXPECT_GT(rowsOfList(&progress), 0);
        }
        // A stop at any look, in the reading or between two stages, leaves no row.
        const qint64 steps = prompt.progressSteps - before;
        // Makes sure that the loop below has several places to stop at and cannot pass by doing
        // nothing.
        EXPECT_GT(steps, 1);
        // Builds the list once per look: if the full run took 7 looks, it is stopped at the first,
        // then the second, up to the seventh.
        for (qint64 stop = 1; stop <= steps; ++stop) {
            prompt.willStopAt(stop);
            // A new one for each round, so that stopped() tells of this stop and not of an earlier
            // one.
            Progress progress(prompt, "Even geduld. Bezig met opbouw rapport ...");
            EXPECT_EQ(rowsOfList(&progress), 0);
            // No rows could also mean that nothing was selected; this shows that the stop was the
            // cause.
            EXPECT_TRUE(progress.stopped());
        }
    }
}

} // namespace
} // namespace orbelin::test
