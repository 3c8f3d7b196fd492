#include "printing/print_cursor.h"

#include <gtest/gtest.h>

#include <stdexcept>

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

} // namespace
} // namespace orbelin::test
