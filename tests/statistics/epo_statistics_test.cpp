#include "history_fixture.h"
#include "statistics/epo_statistics.h"

namespace orbelin::test {
namespace {

class EpoTest : public HistoryTest {
protected:
    void SetUp() override
    {
        agent("AG2", "Piet");
        agent("AG1", "Jan");
        agent("AG3", "Mia");
        customer("K1", "Bakker", "AG1");
        customer("K2", "Aerts", "AG2");
        customer("K3", "Claes", "AG3");
        customer("K4", "Dirks", "GONE");
        for (const QString code : {"KB", "LA", "ZZ"})
            preferred(code, true);
        preferred("NV", false);
    }

    void preferred(const QString& code, bool preferred)
    {
        ctx.db.insert(db::Row(f_grpx::table)
                          .set(f_grpx::gr_cod, code)
                          .set(f_grpx::gr_oms, "Groep " + code)
                          .set(f_grpx::gr_voorkeur, preferred));
    }

    /// Per row: agent and the five figures; then "AlgEpo" and its value.
    std::vector<QString> rowsOf(EpoSelection selection) const
    {
        if (selection.sel_jaar == 0)
            selection.sel_jaar = 2026;
        const EpoStatistics epo = epoPerAgent(const_cast<Context&>(ctx), selection);
        std::vector<QString> texts;
        for (size_t at = 0; at < epo.rows.size(); ++at) {
            QStringList row{epo.rows.text(at, "Agent")};
            for (const char* column : {"TotLbj", "MaandLbj", "TotVbj", "MaandVbj", "Epo"})
                row << epo.rows.number(at, column).toString();
            texts.push_back(row.join(' '));
        }
        texts.push_back("AlgEpo " + epo.AlgEpo.toString());
        return texts;
    }
};

TEST_F(EpoTest, ComparesTheAverageMonthUpToTheChosenOneWithTheWholeYearBefore)
{
    document("F", "1", "K1", QDate(2026, 2, 1), {{.aan = 6000, .bedbf = 10}});
    document("F", "2", "K1", QDate(2026, 7, 1), {{.aan = 5}}); // after the month: the year only
    document("F", "3", "K1", QDate(2025, 12, 31), {{.aan = 10000, .bedbf = 10}});
    document("F", "4", "K1", QDate(2025, 6, 30), {{.aan = 1}});
    document("K", "5", "K1", QDate(2025, 6, 1), {{.aan = 1}}); // a credit note lowers its year
    document("F", "6", "K1", QDate(2024, 1, 1), {{.aan = 1000}});
    document("F", "7", "K2", QDate(2026, 1, 1), {{.aan = 3}});    // nothing the year before: index 0
    document("F", "8", "K4", QDate(2026, 1, 1), {{.aan = 1000}}); // an unknown agent
    document("F", "9", "K3", QDate(2026, 1, 1), {{.gro = "NV", .aan = 1000}, {.gro = "XX", .aan = 1000}});

    // (60,000 / 6) / (100,000 / 12) x 100 = 120; over all agents (60,030 / 6) / (100,000 / 12) x 100.
    EXPECT_EQ(rowsOf({.sel_maand = 6}), (std::vector<QString>{
                                            "AG1 60050 60000 100000 0 120",
                                            "AG2 30 30 0 0 0",
                                            "AlgEpo 120.06",
                                        }));
    // The month still running counts whole; the month before it divides by one more.
    EXPECT_EQ(rowsOf({.sel_maand = 1}).front(), "AG1 60050 0 100000 0 0");
    EXPECT_EQ(rowsOf({.sel_maand = 12}).front(), "AG1 60050 60050 100000 100000 60.05");
    EXPECT_EQ(rowsOf({.sel_maand = 7, .sel_jaar = 2025}).front(), "AG1 100000 0 10000 10000 0")
        << "the year before the previous one";
    EXPECT_EQ(rowsOf({.sel_maand = 13}), std::vector<QString>{"AlgEpo 0"});
}

TEST_F(EpoTest, AnAgentWithoutTurnoverAddsNothing)
{
    document("F", "1", "K1", QDate(2025, 3, 1), {{.aan = 12}});
    document("F", "2", "K2", QDate(2026, 3, 1), {{.aan = 1}});
    document("K", "3", "K2", QDate(2026, 4, 1), {{.aan = 1}});
    EXPECT_EQ(rowsOf({.sel_maand = 3}), (std::vector<QString>{"AG1 0 0 120 120 0", "AlgEpo 0"}));
    EXPECT_EQ(rowsOf({.sel_maand = 1, .sel_jaar = 2024}), std::vector<QString>{"AlgEpo 0"})
        << "not computed without a previous year";
}

TEST_F(EpoTest, AnyRangeOfPreferredGroups)
{
    document("F", "1", "K1", QDate(2026, 1, 1), {{.gro = "KB"}, {.gro = "LA", .aan = 2}, {.gro = "ZZ", .aan = 4}});
    const auto yearOf = [&](const QString& from, const QString& to) {
        return rowsOf({.sel_maand = 1, .vangroep = from, .totgroep = to}).front().section(' ', 0, 1);
    };
    EXPECT_EQ(yearOf("", ""), "AG1 70");
    EXPECT_EQ(yearOf("", "KB"), "AG1 70") << "without a first group, every preferred group";
    EXPECT_EQ(yearOf("LA", ""), "AG1 60") << "from the first group on";
    EXPECT_EQ(yearOf("KB", "LA"), "AG1 30");
    EXPECT_EQ(yearOf("LA", "LA"), "AG1 20");
    EXPECT_EQ(yearOf("ZZ", "KB"), "AlgEpo 0") << "a last group before the first lets nothing count";
}

TEST_F(EpoTest, IndexOfTheFigures)
{
    EXPECT_EQ(epoIndex(60000, 6, 100000), 120);
    EXPECT_EQ(epoIndex(60000, 6, 0), 0);
    EXPECT_EQ(epoIndex(1, 3, 12).rounded(4), 33.3333_d);
}

} // namespace
} // namespace orbelin::test
