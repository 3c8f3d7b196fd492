#include "core/global_settings.h"
#include "platform/db/database.h"
#include "schema/agpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_grpx.h"
#include "schema/klpx.h"
#include "statistics/sales_statistics.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

using namespace f_fhpx;
using namespace Qt::StringLiterals;

class SalesStatisticsTest : public EmptyFirmTest {
protected:
    void SetUp() override
    {
        ctx.db.insert(db::Row(agpx::table).set(agpx::ag_cod, "AG1").set(agpx::ag_naam, "Jan"));
        ctx.db.insert(
            db::Row(klpx::table).set(klpx::kl_cod, "K1").set(klpx::kl_nam, "Bakker").set(klpx::kl_agt, "AG1"));
        ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "K2").set(klpx::kl_nam, "Aerts"));
        ctx.db.insert(db::Row(f_grpx::table).set(f_grpx::gr_cod, "KB").set(f_grpx::gr_oms, "Kabels"));
        ctx.ms.ms_eersteweek = QDate(2025, 12, 29);
    }

    void sold(QDate date, const QString& article, const Decimal& quantity, const Decimal& price,
              const QString& kind = "F", const QString& customer = "K1", const QString& unit = "ST")
    {
        ctx.db.insert(db::Row(f_fhpx::table)
                          .set(fh_dok, kind)
                          .set(fh_dat, date)
                          .set(fh_klt, customer)
                          .set(fh_gro, "KB")
                          .set(fh_art, article)
                          .set(fh_oms, "Kabel " + article)
                          .set(fh_aan, quantity)
                          .set(fh_ehc, unit)
                          .set(fh_bedbf, price)
                          .set(fh_kor, 10)
                          .set(fh_glkort, 0));
    }

    static std::vector<Decimal> figures(const StatisticsRow& row) { return {row.columns.begin(), row.columns.end()}; }
};

TEST_F(SalesStatisticsTest, AddTheNetAmountsOfTwelveMonthsFromTheDate)
{
    sold(QDate(2026, 3, 15), "A", 2, 10);
    sold(QDate(2026, 3, 20), "A", 1, 10, "K"); // a credit note lowers its month
    sold(QDate(2026, 4, 1), "A", 0, 10);       // no quantity counts as one
    sold(QDate(2027, 2, 28), "A", 3, 100, "F", "K1", "100");
    sold(QDate(2027, 3, 10), "A", 5, 10); // in the 365 days, but in no column
    sold(QDate(2026, 3, 14), "A", 5, 10); // before the date
    sold(QDate(2026, 5, 5), "", 5, 10);   // a text line

    const SalesStatistics statistic = salesStatistics(ctx, {.sel_dat = QDate(2026, 3, 15)});
    ASSERT_EQ(statistic.rows.size(), 1);
    const StatisticsRow& row = statistic.rows[0];
    EXPECT_EQ(row.ST_Art, "KB A") << "the group takes its three places";
    EXPECT_EQ(row.ST_GrOms, "Kabels");
    EXPECT_EQ(figures(row), std::vector<Decimal>({9, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2.70_d}));
    EXPECT_EQ(row.ST_Tot, 20.70_d);
    // The price per 100 counts so whether or not `ms_aant` asks the other lists to read a unit as pieces.
    ctx.ms.ms_aant = true;
    EXPECT_EQ(salesStatistics(ctx, {.sel_dat = QDate(2026, 3, 15)}).rows.at(0).ST_Tot, 20.70_d);
    ctx.ms.ms_aant = false;

    // Quantities count the whole quantity of a price per 100.
    const SalesStatistics quantities = salesStatistics(ctx, {.sel_dat = QDate(2026, 3, 15), .sel_aant = true});
    EXPECT_EQ(figures(quantities.rows[0]), std::vector<Decimal>({1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}));
    EXPECT_EQ(quantities.rows[0].ST_Tot, Decimal(5));
}

TEST_F(SalesStatisticsTest, LinesAddedOneByOneInAnyOrder)
{
    // The line first in the history names the row, also when it is added last; a text line adds nothing.
    SalesStatisticsRun run(ctx, {}, QDate(2026, 3, 15));
    const Decimal two = 2, ten = 10, none = 0;
    const auto line = [&](qint64 id, qint64 date, const char* art, const char* oms, const char* unit,
                          const char* kind) {
        return StatisticsLine{.id = id,
                              .date = date,
                              .klt = "K1",
                              .gro = "KB",
                              .art = art,
                              .oms = oms,
                              .ehc = unit,
                              .dok = kind,
                              .aan = two,
                              .bedbf = ten,
                              .kor = none,
                              .glkort = none};
    };
    run.add(line(9, 20260320, "A", "Later", "ST", "F"));
    run.add(line(5, 20260321, "", "Tekst", "ST", "F"));
    run.add(line(3, 20260415, "A", "Eerst", "100", "K")); // a credit note of a price per 100
    const std::vector<StatisticsRow> rows = run.rows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].ST_Oms, "Eerst");
    EXPECT_EQ(figures(rows[0]), std::vector<Decimal>({20, -0.20_d, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(rows[0].ST_Tot, 19.80_d);
}

TEST_F(SalesStatisticsTest, CountTheTwelveWeeksUpToTheChosenOne)
{
    // Week 20 of 2026 runs from 11 to 17 May; week 9 from 23 February.
    sold(QDate(2026, 5, 17), "A", 1, 10);
    sold(QDate(2026, 2, 23), "A", 2, 10);
    sold(QDate(2026, 2, 22), "A", 4, 10); // the last day of week 8: in the period, in no column
    const SalesStatistics statistic =
        salesStatistics(ctx, {.period = StatisticsPeriod::Weeks, .sel_week = 20, .sel_aant = true});
    EXPECT_EQ(statistic.reference, QDate(2026, 5, 17));
    ASSERT_EQ(statistic.rows.size(), 1);
    EXPECT_EQ(figures(statistic.rows[0]), std::vector<Decimal>({2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
}

TEST_F(SalesStatisticsTest, GroupCustomersUnderTheirCurrentAgent)
{
    sold(QDate(2026, 6, 1), "A", 1, 10, "F", "K1");
    sold(QDate(2026, 6, 1), "B", 1, 10, "F", "K1");
    sold(QDate(2026, 6, 1), "A", 1, 10, "F", "K2");
    sold(QDate(2026, 6, 1), "A", 1, 10, "F", "K9"); // a customer that is gone
    using enum StatisticsSelection::Rows;
    const SalesStatistics all = salesStatistics(ctx, {.rows = Customers, .sel_dat = QDate(2026, 1, 1)});
    std::vector<std::pair<QString, QString>> keys;
    for (const StatisticsRow& row : all.rows)
        keys.emplace_back(row.ST_Agent + "/" + row.ST_KlantNaam, row.ST_Art);
    EXPECT_EQ(keys, (std::vector<std::pair<QString, QString>>{
                        {"/", "KB A"}, {"/Aerts", "KB A"}, {"AG1/Bakker", "KB A"}, {"AG1/Bakker", "KB B"}}));

    const SalesStatistics ofAgent =
        salesStatistics(ctx, {.rows = Customers, .sel_dat = QDate(2026, 1, 1), .sel_agent = "AG1"});
    EXPECT_EQ(ofAgent.rows.size(), 2);
    EXPECT_EQ(ofAgent.rows[0].St_AgNaam, "Jan");
    // The article list knows no customer or agent, and an article without a group selects every group.
    EXPECT_EQ(salesStatistics(ctx, {.sel_dat = QDate(2026, 1, 1), .sel_art = "A", .sel_klt = "K2", .sel_agent = "AG1"})
                  .rows.size(),
              2);
    EXPECT_EQ(salesStatistics(ctx, {.sel_dat = QDate(2026, 1, 1), .sel_grc = "KB", .sel_art = "B"}).rows.size(), 1);
}

TEST_F(SalesStatisticsTest, EveryCustomerCodeFindsItsCustomer)
{
    // Codes of one byte a character are found as numbers, others by their text; neither may take another's name.
    ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, u"\u0141K"_s).set(klpx::kl_nam, "Lukas"));
    ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, u"\u00C9K"_s).set(klpx::kl_nam, "Etienne"));
    ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "K").set(klpx::kl_nam, "Kort"));
    sold(QDate(2026, 6, 1), "A", 1, 10, "F", u"\u0141K"_s);
    sold(QDate(2026, 6, 1), "A", 1, 10, "F", u"\u00C9K"_s);
    sold(QDate(2026, 6, 1), "A", 1, 10, "F", "K");
    sold(QDate(2026, 6, 1), "A", 1, 10, "F", "K0"); // unknown, though "K" is known
    using enum StatisticsSelection::Rows;
    std::vector<std::pair<QString, QString>> names;
    for (const StatisticsRow& row : salesStatistics(ctx, {.rows = Customers, .sel_dat = QDate(2026, 1, 1)}).rows)
        names.emplace_back(row.ST_Klant, row.ST_KlantNaam);
    std::ranges::sort(names);
    EXPECT_EQ(names, (std::vector<std::pair<QString, QString>>{
                         {"K", "Kort"}, {"K0", ""}, {u"\u00C9K"_s, "Etienne"}, {u"\u0141K"_s, "Lukas"}}));
}

TEST_F(SalesStatisticsTest, APricePerThreeUnitsAddsUpExactly)
{
    // A third of 9.00 has no end; the column still rounds the exact sum.
    sold(QDate(2026, 3, 2), "A", 1, 10, "F", "K1", "3");
    sold(QDate(2026, 3, 3), "A", 1, 10, "F", "K1", "3");
    sold(QDate(2026, 3, 4), "A", 1, 10, "F", "K1", "3");
    sold(QDate(2026, 3, 5), "A", 1, 0.10_d);
    const SalesStatistics statistic = salesStatistics(ctx, {.sel_dat = QDate(2026, 3, 1)});
    ASSERT_EQ(statistic.rows.size(), 1);
    EXPECT_EQ(statistic.rows[0].columns[0], (3 * (9 * (Decimal(1) / 3)) + 0.09_d).rounded(2));
    EXPECT_EQ(statistic.rows[0].columns[0], 9.09_d);
}

TEST_F(SalesStatisticsTest, TheFirstLineOfTheHistoryNamesTheRow)
{
    // Stored first, dated later: the lines are read by date, yet the row keeps the first line's customer and text.
    sold(QDate(2026, 6, 1), "A", 1, 10, "F", "K2");
    sold(QDate(2026, 5, 1), "A", 2, 10, "F", "K1");
    ctx.db.update(f_fhpx::table, fh_klt == "K2", {db::assign(fh_oms, "Eerst geboekt")});
    const SalesStatistics statistic = salesStatistics(ctx, {.sel_dat = QDate(2026, 1, 1), .sel_aant = true});
    ASSERT_EQ(statistic.rows.size(), 1);
    EXPECT_EQ(statistic.rows[0].ST_Oms, "Eerst geboekt");
    EXPECT_EQ(statistic.rows[0].ST_Klant, "K2");
    EXPECT_EQ(statistic.rows[0].ST_KlantNaam, "Aerts");
    EXPECT_EQ(statistic.rows[0].ST_Tot, Decimal(3));
}

} // namespace
} // namespace orbelin::test
