/*
 * Checks that rows read from a database cursor can be kept in memory, read back unchanged and
 * joined there. Each test stores rows through the fixture's database and passes every row of a
 * cursor to KeptCells::keep; finish comes before any size, code, cell or join is asked for. The
 * joins look kept lines up in a KeyedRows and leave the outcome in an extra cell of each line: 0
 * for no match, otherwise the matching row's index plus one.
 */
#include "platform/db/query.h"
#include "platform/db/shop.h"
#include "platform/report/keyed_rows.h"

#include <gtest/gtest.h>

namespace orbelin::test {
namespace {

using namespace item;

class KeptCellsTest : public ShopTest {
protected:
    /// Every item, in the order in which they were stored, with the fields the tests keep.
    db::Cells items()
    {
        // The select order has to follow the order of the fields member, because cells are kept
        // and checked by position.
        return database.cells(db::Query(item::table).select({group, code, name, stock, price, active, sold, changed}));
    }

    // A field's position here is the column number used in the checks: 0 is group, 1 is code, 6 is
    // sold.
    const FieldList fields{&group, &code, &name, &stock, &price, &active, &sold, &changed};
};

TEST_F(KeptCellsTest, GivesBackEveryKindOfCellAcrossBlocks)
{
    const QDateTime moment(QDate(2026, 3, 1), QTime(8, 30, 15));
    const int count = 70'000; // more rows than one block of eight cells and two extra holds
    // One transaction around all the inserts spares a commit for each of the 70,000 rows.
    database.transaction([&] {
        for (int n = 0; n < count; ++n) {
            // The remainders mix empty and filled cells. Row 5, for example, gets group SCH, name
            // "Kabel 5 mm²", stock 0.005, price -0.0005, not active and an empty sold date.
            db::Row row(item::table);
            row.set(group, n % 3 == 0 ? "KAB" : "SCH")
                .set(code, QString::number(n))
                .set(name, n % 2 ? QString("Kabel %1 mm²").arg(n % 7) : QString())
                .set(stock, Decimal(n) / 1000)
                .set(price, -Decimal(n) / 10000)
                .set(active, n % 2 == 0)
                .set(sold, n % 5 == 0 ? QDate() : QDate(2026, 1, 1).addDays(n % 300))
                .set(changed, moment.addSecs(n));
            database.insert(row);
        }
    });
    // Only group is coded: its 70,000 cells hold two distinct texts, which is what codes(0) must
    // count. The 2 asks for two extra cells a row.
    KeptCells kept(fields, {&group}, 2);
    db::Cells rows = items();
    while (rows.next())
        kept.keep(rows);
    kept.finish();
    ASSERT_EQ(kept.size(), size_t(count));
    EXPECT_EQ(kept.codes(0), 2u);

    // Maps each kept field to the same place in values, so values[3] is stock.
    std::vector<int> columnOf{0, 1, 2, 3, 4, 5, 6, 7};
    report::Values values(8);
    int wrong = 0;
    // Samples the first rows, both sides of 4,096, one from further on and the very last.
    for (const int n : {0, 1, 2, 4'095, 4'096, 33'333, count - 1}) {
        // The extra cell is written before the row is read back, so the check also shows that
        // neither disturbs the other.
        kept.extra(size_t(n), 1) = uint32_t(n) * 3;
        kept.set(size_t(n), columnOf, values);
        const bool right = values[0].text() == (n % 3 == 0 ? "KAB" : "SCH") && values[1].text() == QString::number(n) &&
                           values[2].text() == (n % 2 ? QString("Kabel %1 mm²").arg(n % 7) : QString()) &&
                           values[3].number() == Decimal(n) / 1000 && values[4].number() == -Decimal(n) / 10000 &&
                           values[5].logical() == (n % 2 == 0) &&
                           values[6].date() == (n % 5 == 0 ? QDate() : QDate(2026, 1, 1).addDays(n % 300)) &&
                           values[7].dateTime() == moment.addSecs(n) && kept.extra(size_t(n), 1) == uint32_t(n) * 3 &&
                           kept.textAt(size_t(n), 1) == QString::number(n).toStdString();
        wrong += right ? 0 : 1;
        EXPECT_TRUE(right) << n;
    }
    EXPECT_EQ(wrong, 0);
    // A coded text's number ranks it by code point; a date's day number, read as signed, orders the empty one first.
    EXPECT_EQ(kept.ranks(0)[kept.cell(0, 0)], 0u);
    // Row 0 is KAB and row 1 is SCH, so their ranks are 0 and 1.
    EXPECT_EQ(kept.ranks(0)[kept.cell(1, 0)], 1u);
    EXPECT_LT(qint64(kept.cell(0, 6)), qint64(kept.cell(1, 6)));
}

TEST_F(KeptCellsTest, JoinsByKeysOfSeveralParts)
{
    // Parts that would run together without their lengths are different keys; an inactive item is not joined.
    for (const auto& [itemGroup, itemCode, itemName, itemActive] : {std::tuple{"AB", "C", "first", true},
                                                                    {"A", "BC", "second", true},
                                                                    {"KAB", "1", "third", true},
                                                                    {"KAB", "2", "gone", false}})
        database.insert(
            db::Row(item::table).set(group, itemGroup).set(code, itemCode).set(name, itemName).set(active, itemActive));
    // The key is group then code, and parts must be added in that same order when searching. Name
    // is the only field kept for the rows found, hence column 0 below.
    const KeyedRows byKey(database, db::Query(item::table).where(active == true), {db::Expr(group), db::Expr(code)},
                          {&name});
    std::string key;
    addKeyPart(key, "A");
    addKeyPart(key, "BC");
    const uint32_t found = byKey.find(key);
    ASSERT_NE(found, 0u);
    EXPECT_EQ(byKey.cells().textAt(found - 1, 0), "second");
    // No item has group AB with an empty code, so an empty part must not match the item AB, C.
    key.clear();
    addKeyPart(key, "AB");
    addKeyPart(key, "");
    EXPECT_EQ(byKey.find(key), 0u);

    // The lines come from all four items, the inactive one included, so the last line finds no row
    // and shows "-".
    KeptCells lines({&group, &code}, {&group}, 1); // a key of a coded and a plain text
    db::Cells cells = database.cells(db::Query(item::table).select({group, code}));
    while (cells.next())
        lines.keep(cells);
    lines.finish();
    joinByKey(byKey, lines, 0, 1, 0);
    std::vector<QString> joined;
    for (size_t line = 0; line < lines.size(); ++line) {
        const uint64_t row = lines.extra(line, 0);
        joined.push_back(row == 0 ? "-" : db::Cells::textOf(byKey.cells().textAt(row - 1, 0)));
    }
    EXPECT_EQ(joined, (std::vector<QString>{"first", "second", "third", "-"}));
}

TEST_F(KeptCellsTest, JoinsEachDistinctCodeOnce)
{
    database.insert(db::Row(shelf::table).set(shelf::code, "KAB").set(shelf::name, "Kabels"));
    // SCH has a shelf whose name reads back empty, which must stay distinct from XXX, which has no
    // shelf: "" against "-".
    addShelf("SCH");
    const KeyedRows shelves(database, db::Query(shelf::table), {db::Expr(shelf::code)}, {&shelf::name});
    int number = 0;
    for (const char* shelfGroup : {"SCH", "KAB", "XXX", "KAB"})
        database.insert(db::Row(item::table).set(group, shelfGroup).set(code, QString::number(++number)));
    KeptCells lines({&group}, {&group}, 1);
    db::Cells cells = database.cells(db::Query(item::table).select({group}));
    while (cells.next())
        lines.keep(cells);
    lines.finish();
    joinByCode(shelves, lines, 0, 0);
    QStringList names;
    for (size_t line = 0; line < lines.size(); ++line) {
        const uint64_t row = lines.extra(line, 0);
        names << (row == 0 ? "-" : db::Cells::textOf(shelves.cells().textAt(row - 1, 0)));
    }
    EXPECT_EQ(names, (QStringList{"", "Kabels", "-", "Kabels"}));
}

} // namespace
} // namespace orbelin::test
