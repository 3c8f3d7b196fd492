/*
 * Runs each list under a progress window, first to its end and then again for every point at which
 * the user could stop it. The complete run tells how many times the list asks the window, and that
 * count decides how many stopped runs follow. A stopped run must give no rows, wherever the stop
 * falls. The test prompt serves all runs, so the wanted stop is set before each one.
 */
#include "history_fixture.h"
#include "statistics/agent_turnover.h"
#include "statistics/customer_turnover.h"
#include "statistics/epo_statistics.h"
#include "statistics/epo_workbook.h"
#include "statistics/group_turnover.h"
#include "statistics/invoice_history_list.h"
#include "statistics/margin_statistics.h"
#include "statistics/promotion_statistics.h"
#include "statistics/sales_statistics.h"

namespace orbelin::test {
namespace {

// Holds just enough history for each list to give at least one row. Without that, the zero rows of
// a stopped run would prove nothing.
class StoppedListTest : public HistoryTest {
protected:
    void SetUp() override
    {
        agent("AG1", "Jan");
        customer("K1", "Bakker", "AG1");
        group("KB", "Kabels");
        ctx.db.update(f_grpx::table, f_grpx::gr_cod == "KB", {db::assign(f_grpx::gr_voorkeur, true)});
        origin("TEL", "Telefoon");
        // Both documents fall in March, the month that the monthly lists select. The one of 2025
        // lies within the ranges that start in that year and outside those of 2026 alone.
        document("F", "1", "K1", QDate(2026, 3, 10), {{.aan = 2, .oorspr = "TEL"}});
        document("F", "2", "K1", QDate(2025, 3, 10), {{.aan = 1, .oorspr = "TEL"}});
        // Sold at a promotion, in a group that carries points.
        ctx.db.update(f_fhpx::table, f_fhpx::fh_gro == "KB", {db::assign(f_fhpx::fh_promotie, true)});
        // The group promotions leave out groups without points, so without this update that list
        // would be empty even when it runs to its end.
        ctx.db.update(f_grpx::table, f_grpx::gr_cod == "KB", {db::assign(f_grpx::gr_punten, 2)});
    }
};

// A list that the user stops while it reads gives no row at all, so that nothing of it is printed; one that runs to
// its end under the same window gives every row.
TEST_F(StoppedListTest, GivesNoRowsOnceStopped)
{
    const std::pair year(QDate(2026, 1, 1), QDate(2026, 12, 31));
    // The lists return different types, so each entry reduces its result to a number of rows and
    // one loop can treat them alike.
    const std::vector<std::pair<const char*, std::function<size_t(Progress*)>>> lists{
        {"group turnover",
         [&](Progress* progress) { return groupTurnover(ctx, {.SEL_MAAND = 3, .SEL_JAAR = 2026}, progress).size(); }},
        {"agent turnover",
         [&](Progress* progress) {
             return agentTurnover(ctx, {.sel_vandat = QDate(2025, 1, 1), .sel_totdat = QDate(2026, 12, 31)}, progress)
                 .size();
         }},
        {"customer turnover",
         [&](Progress* progress) {
             return customerTurnover(ctx, {.sel_maand = 3, .sel_jaar = 2026}, progress).size();
         }},
        {"EPO",
         [&](Progress* progress) {
             return epoPerAgent(ctx, {.sel_maand = 3, .sel_jaar = 2026}, progress).rows.size();
         }},
        {"invoice history",
         [&](Progress* progress) {
             size_t rows = 0;
             report::Values values;
             // This list is read row by row until the reader returns false. As a stop at any look
             // must leave the count at 0, no row may be handed out while a look is still to come.
             for (auto read = invoiceHistory(ctx.db, {}, {"*"}, progress).read(); read(values);)
                 ++rows;
             return rows;
         }},
        {"12-month statistic",
         [&](Progress* progress) { return salesStatistics(ctx, {.sel_dat = year.first}, progress).rows.size(); }},
        {"agents' margins",
         [&](Progress* progress) {
             return agentMargins(ctx, {.sel_vandat = year.first, .sel_totdat = year.second}, progress).size();
         }},
        {"article margins",
         [&](Progress* progress) {
             return articleMargins(ctx, {.sel_vandat = year.first, .sel_totdat = year.second}, progress).size();
         }},
        {"margins per invoice",
         [&](Progress* progress) {
             return invoiceMargins(ctx, {.sel_vandat = year.first, .sel_totdat = year.second}, progress).size();
         }},
        {"profit",
         [&](Progress* progress) {
             return profitFigures(ctx, {.sel_vandat = year.first, .sel_totdat = year.second}, progress).size();
         }},
        {"EPO workbook", [&](Progress* progress) { return epoGroups(ctx, 2026, progress).size(); }},
        {"promotion lines",
         [&](Progress* progress) {
             return promotionLines(ctx, {.from = QDate(2025, 1, 1), .to = year.second}, progress).size();
         }},
        {"group promotions",
         [&](Progress* progress) {
             return groupPromotions(ctx, {.from = QDate(2025, 1, 1), .to = year.second}, progress).size();
         }},
        // The totals of a list are a stage of their own.
        {"agent turnover totals",
         [&](Progress* progress) {
             // The same window goes through both stages, so a stop can fall in the list or in its
             // totals. After a stop in the list, the totals get an empty list and must stay empty
             // too.
             const printing::PrintCursor lines =
                 agentTurnover(ctx, {.sel_vandat = QDate(2025, 1, 1), .sel_totdat = year.second}, progress);
             return agentTurnoverTotals(lines, progress).size();
         }},
        {"group turnover totals",
         [&](Progress* progress) {
             // Kept in a variable because the totals need the same kind of list as the turnover
             // was read for.
             const GroupTurnoverSelection selection{
                 .list = GroupTurnoverSelection::List::Customers, .SEL_MAAND = 3, .SEL_JAAR = 2026};
             return groupTurnoverTotals(groupTurnover(ctx, selection, progress), selection.list, progress).size();
         }},
        {"customer turnover per agent",
         [&](Progress* progress) {
             return customerTurnoverPerAgent(customerTurnover(ctx, {.sel_maand = 3, .sel_jaar = 2026}, progress),
                                             progress)
                 .size();
         }},
        {"promotion article totals", [&](Progress* progress) {
             return promotionArticleTotals(
                        promotionLines(ctx, {.from = QDate(2025, 1, 1), .to = year.second}, progress), progress)
                 .size();
         }}};
    for (const auto& [name, rowsOf] : lists) {
        SCOPED_TRACE(name);
        // With -1 the prompt stops at no look, so this run reaches the end.
        prompt.willStopAt(-1);
        // The prompt's counter runs on over all lists, so the looks of one run are the difference
        // between two readings.
        const qint64 before = prompt.progressSteps;
        {
            // The block closes this window before the next one opens on the same prompt.
            Progress progress(prompt, "Even geduld. Bezig met opbouw rapport ...");
            EXPECT_GT(rowsOf(&progress), 0);
            EXPECT_FALSE(progress.stopped());
        }
        // Each pass over the lines looks at least once, and a stop at any look leaves no row.
        const qint64 steps = prompt.progressSteps - before;
        // With no look at all, the loop below would not run once and the list would pass untested.
        EXPECT_GT(steps, 0);
        // A list that looks three times is run three more times, stopped at its first, second and
        // third look.
        for (qint64 stop = 1; stop <= steps; ++stop) {
            SCOPED_TRACE(stop);
            prompt.willStopAt(stop);
            Progress progress(prompt, "Even geduld. Bezig met opbouw rapport ...");
            EXPECT_EQ(rowsOf(&progress), 0);
            // Shows that the empty result comes from the stop and not from a run that found
            // nothing.
            EXPECT_TRUE(progress.stopped());
        }
    }
}

// The article margins read the groups and the documents of the period as stages of their own, before the lines: a
// long master asks every stepLines rows as the lines do, and a stop while it is read leaves no row.
TEST_F(StoppedListTest, ArticleMarginsAskWhileTheyReadGroupsAndDocuments)
{
    const ArticleMarginSelection year{.sel_vandat = QDate(2026, 1, 1), .sel_totdat = QDate(2026, 12, 31)};
    // Runs the list to its end and gives the number of looks it took.
    const auto looks = [&] {
        prompt.willStopAt(-1);
        const qint64 before = prompt.progressSteps;
        Progress progress(prompt, "Even geduld. Bezig met opbouw rapport ...");
        EXPECT_GT(articleMargins(ctx, year, &progress).size(), 0);
        return prompt.progressSteps - before;
    };
    const qint64 few = looks();
    ctx.db.transaction([&] {
        // Exactly `stepLines` extra rows take each stage past one more multiple of that number,
        // however few rows it had before.
        for (qint64 at = 0; at < stepLines; ++at) {
            // Counting in base 36 keeps the codes different within three places: 35 gives "00Z"
            // and 36 gives "010". The leading zeros keep them apart from KB.
            group(QString::number(at, 36).rightJustified(3, '0').toUpper(), "Groep");
            ctx.db.insert(db::Row(f_fhhpx::table)
                              .set(f_fhhpx::fhh_doc, "F")
                              .set(f_fhhpx::fhh_nr, QString::number(100000 + at))
                              .set(f_fhhpx::fhh_klt, "K1")
                              .set(f_fhhpx::fhh_dat, QDate(2026, 6, 1)));
        }
    });
    const qint64 many = looks();
    EXPECT_EQ(many, few + 2); // one more look while reading the groups, and one while reading the documents
    for (qint64 stop = 1; stop <= many; ++stop) {
        SCOPED_TRACE(stop);
        prompt.willStopAt(stop);
        Progress progress(prompt, "Even geduld. Bezig met opbouw rapport ...");
        EXPECT_EQ(articleMargins(ctx, year, &progress).size(), 0);
        EXPECT_TRUE(progress.stopped());
    }
}

} // namespace
} // namespace orbelin::test
