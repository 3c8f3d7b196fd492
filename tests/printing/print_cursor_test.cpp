#include "printing/print_cursor.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

namespace orbelin::test {
namespace {

using namespace printing;

struct OwnColumns : DocumentLineColumns {
    Column vke = text("vke", 4);
    Column prijs = number("prijs", 3);
};

TEST(PrintCursorTest, ThePrintsOwnColumnsFollowTheSharedOnesAndTakeOnlyTheirOwnRows)
{
    const OwnColumns columns;
    const OwnColumns others;
    PrintCursor cursor("fk_", columns);
    cursor.add().set(columns.vke, "METER").set(columns.prijs, Decimal::fromUnits(12345, 4)).set(columns.det, "2");
    cursor.add().set(columns.det, "1");
    cursor.sortBy({columns.det});

    const report::Rows rows = cursor.rows();
    ASSERT_EQ(rows.columns().size(), 19u);
    EXPECT_EQ(rows.columns().front().name, "fk_rnr");
    EXPECT_EQ(rows.columns().back().name, "fk_prijs");
    EXPECT_EQ(rows.columns().back().decimals, 3);
    // Cut to its width and rounded to its decimals, read back by the name that the layout reads.
    EXPECT_EQ(cursor.text(1, "vke"), "METE");
    EXPECT_EQ(cursor.number(1, "prijs"), Decimal::fromUnits(1235, 3));
    EXPECT_EQ(cursor.text(0, "det"), "1");
    // A column of another set, even of the same kind, or a value of another type, is a fault of the print.
    EXPECT_THROW(cursor.add().set(others.vke, "M"), std::logic_error);
    EXPECT_THROW(cursor.sortBy({others.det}), std::logic_error);
    EXPECT_THROW(cursor.add().set(columns.prijs, "12"), std::logic_error);
}

struct TurnoverColumns : CursorColumns {
    Column agent = text("Agent", 3);
    Column origin = text("Oorspr", 3);
    Column name = text("Naam", 20);
    Column total = number("Totaal", 2);
    Column freight = number("Port", 2);
};

TEST(PrintCursorTest, ARunOfLinesThatAgreeInItsKeysBecomesOneRowOfItsSums)
{
    const TurnoverColumns c;
    PrintCursor lines({}, c);
    for (const auto& [agent, origin, name, total, freight] : {std::tuple{"A1", "BE", "first", 100.25_d, 5_d},
                                                              {"A1", "BE", "last", 50_d, 0_d},
                                                              {"A1", "NL", "nl", 7_d, 1_d},
                                                              {"A2", "NL", "other agent", 3_d, 0_d},
                                                              {"A1", "NL", "again", 1_d, 0_d}})
        lines.add()
            .set(c.agent, agent)
            .set(c.origin, origin)
            .set(c.name, name)
            .set(c.total, total)
            .set(c.freight, freight);

    const PrintCursor runs =
        summedRuns(lines, c, {c.agent, c.origin}, {c.agent, c.origin, c.name}, {c.total, c.freight});
    // Only lines next to each other make one run; a change of either key ends it.
    ASSERT_EQ(runs.size(), 4u);
    const std::vector<std::tuple<QString, QString, QString, Decimal, Decimal>> expected{
        {"A1", "BE", "last", 150.25_d, 5_d},
        {"A1", "NL", "nl", 7_d, 1_d},
        {"A2", "NL", "other agent", 3_d, 0_d},
        {"A1", "NL", "again", 1_d, 0_d}};
    for (size_t at = 0; at < expected.size(); ++at) {
        const auto& [agent, origin, name, total, freight] = expected[at];
        EXPECT_EQ(runs.text(at, "Agent"), agent) << at;
        EXPECT_EQ(runs.text(at, "Oorspr"), origin) << at;
        EXPECT_EQ(runs.text(at, "Naam"), name) << at << ": the kept columns are the last line's";
        EXPECT_EQ(runs.number(at, "Totaal"), total) << at;
        EXPECT_EQ(runs.number(at, "Port"), freight) << at;
    }
    EXPECT_TRUE(summedRuns(PrintCursor({}, c), c, {c.agent}, {c.agent}, {c.total}).isEmpty());
}

} // namespace
} // namespace orbelin::test
