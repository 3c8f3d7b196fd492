#include "core/global_settings.h"
#include "history_fixture.h"
#include "statistics/customer_turnover.h"

namespace orbelin::test {
namespace {

class CustomerTurnoverTest : public HistoryTest {
protected:
    void SetUp() override
    {
        agent("AG2", "Piet", true);
        agent("AG1", "Jan");
        customer("K3", "Claes", "AG2");
        customer("K1", "Bakker", "AG1");
        customer("K2", "Aerts", "AG1"); // stored after K1, listed after it
    }

    /// Per row: agent, customer, name, and the four figures.
    std::vector<QString> rowsOf(CustomerTurnoverSelection selection) const
    {
        if (selection.sel_jaar == 0)
            selection.sel_jaar = 2026;
        const printing::PrintCursor rows = customerTurnover(const_cast<Context&>(ctx), selection);
        std::vector<QString> texts;
        for (size_t at = 0; at < rows.size(); ++at) {
            QStringList row;
            for (const char* column : {"Agent", "AgNaam", "Klant", "KlNaam"})
                row << rows.text(at, column);
            for (const char* column : {"TotLbj", "MaandLbj", "TotVbj", "MaandVbj"})
                row << rows.number(at, column).toString();
            texts.push_back(row.join('|'));
        }
        return texts;
    }
};

TEST_F(CustomerTurnoverTest, ComparesJanuaryUpToTheMonthAndTheMonthWithTheYearBefore)
{
    document("F", "1", "K1", QDate(2024, 5, 1), {{.aan = 100}}, 0, "Oude naam"); // the oldest: its name counts
    document("F", "2", "K1", QDate(2026, 3, 10), {{.aan = 2}, {.aan = 0.5_d, .bedbf = 0.25_d}});
    document("F", "3", "K1", QDate(2026, 1, 5), {{.aan = 3}});
    document("K", "4", "K1", QDate(2026, 3, 20), {{.aan = 1, .bedbf = 5}}); // lowers the year and the month
    document("F", "5", "K1", QDate(2025, 3, 31), {{.aan = 7}}, 0, "Nieuwe naam");
    document("F", "6", "K1", QDate(2025, 2, 1), {{.aan = 1}});
    document("F", "7", "K1", QDate(2025, 4, 1), {{.aan = 100}}); // after the month: nowhere
    document("F", "8", "K1", QDate(2026, 12, 1), {{.aan = 100}});
    document("F", "9", "K2", QDate(2024, 3, 1), {{.aan = 100}}); // only in other years: no row
    document("F", "10", "K2", QDate(2026, 4, 1), {{.aan = 100}});
    document("F", "11", "K3", QDate(2025, 1, 1), {{.aan = 1}});

    EXPECT_EQ(rowsOf({.sel_maand = 3}), (std::vector<QString>{
                                            "AG1|Jan|K1|Oude naam|45.125|15.125|80|70",
                                            "AG2|Piet|K3|Naam K3|0|0|10|0",
                                        }));
    // Months 1 and 12 are the ends of the range.
    EXPECT_EQ(rowsOf({.sel_maand = 1}).front(), "AG1|Jan|K1|Oude naam|30|30|0|0");
    EXPECT_EQ(rowsOf({.sel_maand = 12}).at(1), "AG1|Jan|K2|Naam K2|1000|0|0|0");
    EXPECT_TRUE(rowsOf({.sel_maand = 0}).empty());
    EXPECT_TRUE(rowsOf({.sel_maand = 13}).empty());
}

TEST_F(CustomerTurnoverTest, NoRowWhenBothYearsAddUpToNothing)
{
    // The month alone is not 0, but the year is.
    document("F", "1", "K1", QDate(2026, 3, 1), {{.aan = 1}});
    document("K", "2", "K1", QDate(2026, 2, 1), {{.aan = 1}});
    EXPECT_TRUE(rowsOf({.sel_maand = 3}).empty());
    // A previous year alone is enough.
    document("F", "3", "K1", QDate(2025, 1, 1), {{.aan = 1}});
    EXPECT_EQ(rowsOf({.sel_maand = 3}), std::vector<QString>{"AG1|Jan|K1|Naam K1|0|10|10|0"});
}

TEST_F(CustomerTurnoverTest, TheAgentIsTheCustomersCurrentOneAndMustBeKnown)
{
    customer("K4", "Dirks", "GONE");
    customer("K5", "Engels", "");
    for (const QString klant : {"K1", "K2", "K3", "K4", "K5"}) {
        document("F", "1" + klant, klant, QDate(2025, 2, 1), {{.aan = 1}});
        document("F", "2" + klant, klant, QDate(2026, 2, 1), {{.aan = 2}});
    }
    const auto customersOf = [&](const CustomerTurnoverSelection& selection) {
        QStringList found;
        for (const QString& row : rowsOf(selection))
            found << row.section('|', 2, 2);
        return found.join(' ');
    };
    EXPECT_EQ(customersOf({.sel_maand = 2}), "K1 K2 K3");
    EXPECT_EQ(customersOf({.sel_maand = 2, .sel_gesel = 2}), "K3") << "only the agents marked for the statistics";
    EXPECT_EQ(customersOf({.sel_maand = 2, .sel_agent = "AG1", .sel_gesel = 2}), "K1 K2")
        << "a chosen agent ignores the marks";
    EXPECT_EQ(customersOf({.sel_maand = 2, .sel_agent = "GONE"}), "");

    // Both years follow the customer to his new agent.
    ctx.db.update(klpx::table, klpx::kl_cod == "K1", {assign(klpx::kl_agt, db::Expr(QString("AG2")))});
    EXPECT_EQ(rowsOf({.sel_maand = 2, .sel_agent = "AG2"}),
              (std::vector<QString>{"AG2|Piet|K3|Naam K3|20|20|10|10", "AG2|Piet|K1|Naam K1|20|20|10|10"}));
}

TEST_F(CustomerTurnoverTest, ThePricePerHundredIsRoundedAsInvoiced)
{
    ctx.ms.ms_aant = true;
    document("F", "1", "K1", QDate(2026, 3, 10), {{.aan = 1000, .bedbf = 4.35_d, .ehc = "100"}});
    EXPECT_EQ(rowsOf({.sel_maand = 3}), std::vector<QString>{"AG1|Jan|K1|Naam K1|43.5|43.5|0|0"});
}

} // namespace
} // namespace orbelin::test
