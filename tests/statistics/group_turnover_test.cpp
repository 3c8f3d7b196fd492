#include "core/global_settings.h"
#include "history_fixture.h"
#include "statistics/group_turnover.h"

namespace orbelin::test {
namespace {

class GroupTurnoverTest : public HistoryTest {
protected:
    void SetUp() override
    {
        agent("AG1", "Jan");
        customer("K1", "Bakker", "AG1");
        customer("K2", "Aerts", "GONE"); // an agent that the agents do not know
        group("KB", "Kabels");
        group("LA", "Lampen");
    }

    /// Per row: group, agent, customer, and the four figures.
    static std::vector<QString> rowsOf(const printing::PrintCursor& rows)
    {
        std::vector<QString> texts;
        for (size_t at = 0; at < rows.size(); ++at) {
            QStringList row;
            for (const char* column : {"Groep", "Agent", "Klant"})
                row << rows.text(at, column);
            for (const char* column : {"TotLbj", "MaandLbj", "TotVbj", "MaandVbj"})
                row << rows.number(at, column).toString();
            texts.push_back(row.join(' '));
        }
        return texts;
    }
};

TEST_F(GroupTurnoverTest, CountTheMonthsUpToTheChosenOneInBothYears)
{
    document("F", "1", "K1", QDate(2026, 3, 10), {{.aan = 2}});
    document("F", "2", "K1", QDate(2026, 1, 5), {{.aan = 1}, {.gro = "LA", .aan = 3}});
    document("K", "3", "K1", QDate(2026, 2, 1), {{.aan = 1, .bedbf = 5}}); // lowers its year
    document("F", "4", "K1", QDate(2025, 3, 31), {{.aan = 7}});
    document("F", "5", "K1", QDate(2025, 4, 1), {{.aan = 100}});  // after the month
    document("F", "6", "K1", QDate(2024, 3, 1), {{.aan = 100}});  // two years before
    document("F", "7", "K1", QDate(2026, 3, 11), {{.aan = 0}});   // nothing to count
    document("F", "8", "K9", QDate(2026, 3, 11), {{.aan = 100}}); // a customer that is gone

    const printing::PrintCursor march = groupTurnover(ctx, {.SEL_MAAND = 3, .SEL_JAAR = 2026});
    EXPECT_EQ(rowsOf(march), (std::vector<QString>{
                                 "KB AG1 K1 0 0 70 70",
                                 "KB AG1 K1 10 0 0 0",
                                 "KB AG1 K1 -5 0 0 0",
                                 "KB AG1 K1 20 20 0 0",
                                 "LA AG1 K1 30 0 0 0",
                             }));
    EXPECT_EQ(march.text(0, "GroepsOms"), "Kabels");
    EXPECT_EQ(march.text(0, "AgNaam"), "Jan");
    EXPECT_EQ(march.text(0, "KlNaam"), "Naam K1") << "the name on the document";

    // Above 12 counts every month; 0 counts none.
    EXPECT_EQ(groupTurnover(ctx, {.SEL_MAAND = 13, .SEL_JAAR = 2026}).size(), 6);
    EXPECT_EQ(groupTurnover(ctx, {.SEL_MAAND = 12, .SEL_JAAR = 2026}).size(), 6);
    EXPECT_TRUE(groupTurnover(ctx, {.SEL_MAAND = 0, .SEL_JAAR = 2026}).isEmpty());
}

TEST_F(GroupTurnoverTest, ThePricePerHundredIsRoundedAsInvoiced)
{
    ctx.ms.ms_aant = true;
    document("F", "1", "K1", QDate(2026, 3, 10), {{.aan = 1000, .bedbf = 4.35_d, .ehc = "100"}});
    const printing::PrintCursor rows = groupTurnover(ctx, {.SEL_MAAND = 3, .SEL_JAAR = 2026});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.number(0, "TotLbj"), 43.50_d);
}

TEST_F(GroupTurnoverTest, SelectGroupsAgentsAndCustomers)
{
    group("ZZ", "Zekeringen");
    document("F", "1", "K1", QDate(2026, 3, 10), {{.gro = "KB"}, {.gro = "LA"}, {.gro = "ZZ"}, {.gro = "XX"}});
    document("F", "2", "K2", QDate(2026, 3, 10), {{.gro = "KB"}});
    using enum GroupTurnoverSelection::List;
    const auto groupsOf = [&](GroupTurnoverSelection selection) {
        selection.SEL_MAAND = 3;
        selection.SEL_JAAR = 2026;
        std::vector<QString> found;
        const printing::PrintCursor rows = groupTurnover(ctx, selection);
        for (size_t at = 0; at < rows.size(); ++at)
            found.push_back(rows.text(at, "Groep") + "/" + rows.text(at, "Agent") + "/" + rows.text(at, "Klant"));
        return found;
    };
    EXPECT_EQ(groupsOf({.vangroep = "LA"}), std::vector<QString>{"LA/AG1/K1"}) << "a first group alone is that group";
    EXPECT_EQ(groupsOf({.vangroep = "LA", .totgroep = "ZZ"}),
              (std::vector<QString>{"LA/AG1/K1", "XX/AG1/K1", "ZZ/AG1/K1"}));
    EXPECT_EQ(groupsOf({.totgroep = "KB"}).size(), 5) << "a last group alone selects every group";
    // The unknown agent stays blank; the agent list ignores the customer, the customer list the agent.
    EXPECT_EQ(groupsOf({.vangroep = "KB"}), (std::vector<QString>{"KB//K2", "KB/AG1/K1"}));
    EXPECT_EQ(groupsOf({.list = Customers, .vangroep = "KB"}), (std::vector<QString>{"KB//K2", "KB/AG1/K1"}))
        << "the customer list too puts a group's customers in the order of their agents";
    EXPECT_EQ(groupsOf({.list = Agents, .vangroep = "KB", .SEL_AGENT = "AG1", .klant = "K2"}),
              std::vector<QString>{"KB/AG1/K1"});
    EXPECT_EQ(groupsOf({.list = Customers, .vangroep = "KB", .SEL_AGENT = "AG1", .klant = "K2"}),
              std::vector<QString>{"KB//K2"});
    const printing::PrintCursor rows = groupTurnover(ctx, {.SEL_MAAND = 3, .SEL_JAAR = 2026, .vangroep = "XX"});
    EXPECT_EQ(rows.text(0, "GroepsOms"), unknownGroup);
}

} // namespace
} // namespace orbelin::test
