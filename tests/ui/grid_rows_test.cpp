/*
 * Exercises how a grid walks, pages, searches and filters its rows, by way of GridRows and the
 * IncrementalSearch laid over it. The first fixture runs its tests on a database table and on a
 * row set in memory; the second uses a table only, with one group of rows put before the others.
 * Tests act on the rows or the search and then compare the codes on the page and the code of the
 * current row, which the first fixture prefixes with the typed text.
 */
#include "schema/f_arpx.h"
#include "support/firm/firm.h"
#include "ui/grid/incremental_search.h"

#include <random>

namespace orbelin {
namespace {

using namespace f_arpx;

/// Every test runs on the stored table and on the same rows in memory, which must behave alike.
class GridRowsTest : public test::FirmTest, public testing::WithParamInterface<bool> {
protected:
    void fill(const QStringList& groupAndCodes)
    {
        for (const QString& key : groupAndCodes) {
            db::Row row(table);
            // The lower-case text is read back from the code set earlier in the same chain, which
            // works because chained calls run from left to right.
            row.set(ar_grc, key.section('/', 0, 0)).set(ar_cod, key.section('/', 1)).set(ar_omn, row[ar_cod].toLower());
            ctx.db.insert(row);
            inMemory.append(row);
        }
        rows.setPageSize(5);
        rows.arrange({.tag = &tag::arart});
    }
    QString standing() { return search.zoekstr + ">" + (rows.current() ? (*rows.current())[ar_cod] : QString()); }
    void type(const KivBrowseText& box, const QString& text)
    {
        for (const QChar character : text)
            search.type(box, character);
    }
    QString page()
    {
        QStringList codes;
        for (const GridRows::Shown& shown : rows.page())
            codes.append((*shown.row)[ar_cod]);
        return codes.join(' ');
    }

    db::RowSet inMemory{table};
    TableRows stored{ctx.db, table};
    MemoryRows memory{inMemory};
    // The cast gives both branches the common base type. The order of these members matters: rows
    // needs both sources to exist, and search needs rows.
    GridRows& rows = GetParam() ? static_cast<GridRows&>(stored) : memory;
    IncrementalSearch search{rows};
    KivBrowseText byCode{.field = ar_cod, .order = &tag::arart};
};

INSTANTIATE_TEST_SUITE_P(StoredAndInMemory, GridRowsTest, testing::Bool());

TEST_P(GridRowsTest, AnyWalkShowsAFullPageAroundTheCurrentRow)
{
    QStringList keys;
    for (int code = 110; code < 133; ++code)
        keys.append("G/" + QString::number(code));
    fill(keys);
    std::mt19937 random(7);
    int expected = 110;
    int pageSize = 5;
    for (int step = 0; step < 300; ++step) {
        const int amount = static_cast<int>(random() % 17) - 8;
        switch (random() % 5) {
        case 0:
            // Seeks run from 105 to 137, past both ends of the codes 110 to 132, and must then
            // land on the nearest end.
            rows.seek({QString::number(expected = 121 + 2 * amount)});
            break;
        case 1:
            // Asks for 1 to 17 rows, fewer than the 23 present, so a full page is possible at
            // every step.
            rows.setPageSize(pageSize = 9 + amount);
            break;
        case 2:
            rows.reload();
            break;
        default:
            rows.move(amount), expected += amount;
        }
        expected = std::clamp(expected, 110, 132);
        ASSERT_EQ(standing(), ">" + QString::number(expected)) << step;
        const QStringList codes = page().split(' ');
        ASSERT_EQ(codes.size(), pageSize) << step;
        ASSERT_EQ(codes.last().toInt() - codes.first().toInt(), pageSize - 1) << step;
        ASSERT_TRUE(codes.contains(QString::number(expected))) << step;
    }
}

TEST_P(GridRowsTest, AReloadStaysNearARowThatIsGone)
{
    fill({"G/A", "G/B", "G/C"});
    rows.move(1);
    // The database goes first, while inMemory[1] is still the row to delete; after the next line
    // that index holds C.
    ctx.db.remove(inMemory[1]);
    inMemory.remove(1);
    rows.reload();
    EXPECT_EQ(page() + standing(), "A C>C");
}

TEST_P(GridRowsTest, ACharacterThatBeginsNoKeyIsTakenBack)
{
    fill({"G/AA", "G/ABA", "G/ABZ", "G/C D"});
    type(byCode, "abc");
    EXPECT_EQ(standing(), "AB>ABA");
    search.searchexact = false;
    // Without searchexact the c is still dropped from the text, but the row moves to the first key
    // not below ABC, which is ABZ.
    type(byCode, "c");
    EXPECT_EQ(standing(), "AB>ABZ");
    search.clear(byCode);
    type(byCode, "c d");
    EXPECT_EQ(standing(), "C D>C D");
    search.clear(byCode);
    type(byCode, "z");
    EXPECT_EQ(standing(), ">C D");
}

TEST_P(GridRowsTest, MasksAndNumbersShapeTheText)
{
    fill({"G/000001", "G/000013", "G/AB.CD"});
    byCode.maskinput = "XX.XXX";
    type(byCode, "abc");
    EXPECT_EQ(standing(), "AB.C>AB.CD");
    search.backspace(byCode);
    EXPECT_EQ(search.zoekstr, "AB");

    const KivBrowseText number{.field = ar_cod, .order = &tag::arart, .nullleadpos = 6};
    search.clear(number);
    // Digits shift in from the right of six zero-padded places: 1 gives 000001, 12 gives 000012,
    // and the x is refused. No key equals 000012, yet the number stays and the next higher key is
    // found.
    type(number, "12x");
    EXPECT_EQ(standing(), "000012>000013");
    search.backspace(number);
    EXPECT_EQ(standing(), "000001>000001");
}

TEST_P(GridRowsTest, AKeyRangeHoldsInEveryOrder)
{
    fill({"1/B1", "2/A2", "2/C2", "2/B2", "3/A3", "4/B4"});
    const KivBrowseText inGroup{.field = ar_omn, .order = &tag::gromn};
    search.setfilterkey(tag::arcod, {"2"});
    type(inGroup, "b");
    EXPECT_EQ(page() + " " + standing(), "A2 B2 C2 B>B2");
    search.setfilterkey(tag::arcod, {"2"}, {"3"});
    search.sortBy({db::descending(ar_cod)});
    EXPECT_EQ(page(), "C2 B2 A3 A2");
    search.setFilter(ar_cod != "A2");
    // Typing brings back the order of the box, in which a3 comes before b2, and starts a new text
    // instead of adding to the earlier B.
    type(inGroup, "a");
    EXPECT_EQ(page() + " " + standing(), "A3 B2 C2 A>A3");
    // Dropping the key lets groups 1 and 4 in again, while the filter still keeps A2 out.
    search.setfilterkey(tag::arcod);
    EXPECT_EQ(page(), "B1 B2 C2 A3 B4");
    EXPECT_EQ(inMemory[0][ar_cod], "B1");
}

TEST_P(GridRowsTest, AGroupGoesBeforeTheText)
{
    fill({"1/B1", "2/A2", "2/B2"});
    KivBrowseText box{.field = ar_cod, .order = &tag::arcod, .groep = [] { return "2"; }};
    // B1 begins with B too but lies in group 1, so B2 is found only if the 2 from groep leads the
    // search key.
    type(box, "b");
    EXPECT_EQ(standing(), "B>B2");
    box.createindex = true;
    search.groep = ar_grc;
    type(box, "b");
    EXPECT_EQ(page() + " " + standing(), "B1 A2 B2 B>B2");
}

/// A look-up that puts the customer's own rows first: "K" holds the even codes, the others the odd ones between them.
class RowsPutFirstTest : public test::FirmTest {
protected:
    void SetUp() override
    {
        for (int code = 11; code <= 25; ++code) {
            db::Row row(table);
            row.set(ar_grc, code % 2 == 0 ? "K" : "O").set(ar_cod, QString::number(code));
            ctx.db.insert(row);
            (code % 2 == 0 ? shown : later).append(QString::number(code));
        }
        // Evens 12 to 24 and then odds 11 to 25: the order that putFirst must make of rows stored
        // by rising code.
        shown += later;
        rows.setPageSize(5);
        rows.arrange({.tag = &tag::arart});
        rows.putFirst(ar_grc == "K");
    }
    QString standing() { return rows.current() ? (*rows.current())[ar_cod] : QString(); }
    QStringList page()
    {
        QStringList codes;
        for (const GridRows::Shown& shown : rows.page())
            codes.append((*shown.row)[ar_cod]);
        return codes;
    }

    QStringList shown;
    QStringList later;
    TableRows rows{ctx.db, table};
    IncrementalSearch search{rows};
};

TEST_F(RowsPutFirstTest, EveryWalkCrossesFromOneRunIntoTheOther)
{
    EXPECT_EQ(page().join(' '), "12 14 16 18 20");
    std::mt19937 random(11);
    qsizetype expected = 0;
    int pageSize = 5;
    for (int step = 0; step < 300; ++step) {
        const int amount = static_cast<int>(random() % 11) - 5;
        switch (random() % 6) {
        case 0:
            expected = shown.indexOf(QString::number(11 + random() % 15));
            rows.seek({shown[expected]});
            break;
        case 1:
            rows.setPageSize(pageSize = 6 + amount);
            break;
        case 2:
            rows.reload();
            break;
        case 3:
            if (random() % 2)
                rows.first(), expected = 0;
            else
                rows.last(), expected = shown.size() - 1;
            break;
        default:
            rows.move(amount), expected += amount;
        }
        expected = std::clamp<qsizetype>(expected, 0, shown.size() - 1);
        ASSERT_EQ(standing(), shown[expected]) << step;
        const QStringList codes = page();
        ASSERT_EQ(codes.size(), pageSize) << step;
        const qsizetype top = shown.indexOf(codes.first());
        // The page must be an unbroken slice of the expected order, also across the seam, as in 22
        // 24 11 13.
        ASSERT_EQ(codes, shown.mid(top, pageSize)) << step;
        ASSERT_TRUE(codes.contains(shown[expected])) << step;
    }
}

TEST_F(RowsPutFirstTest, TypingFindsTheFirstRunBeforeTheLaterOne)
{
    const KivBrowseText byCode{.field = ar_cod, .order = &tag::arart};
    // For 1 the first run wins with 12, although 11 is lower; 21 exists only in the later run. The
    // 3 begins no code and leaves 25 current, which is also where the case before it ended.
    const struct {
        QString typed;
        QString found;
    } cases[] = {{"1", "12"}, {"2", "20"}, {"21", "21"}, {"25", "25"}, {"3", "25"}};
    for (const auto& typing : cases) {
        search.clear(byCode);
        for (const QChar character : typing.typed)
            search.type(byCode, character);
        EXPECT_EQ(standing(), typing.found) << typing.typed.toStdString();
    }
    search.setFilter(ar_cod != "12" && ar_cod != "25");
    EXPECT_EQ(page().join(' '), "14 16 18 20 22");
    rows.last();
    EXPECT_EQ(page().join(' '), "15 17 19 21 23");
    EXPECT_TRUE(rows.locate(ar_cod == "13"));
    EXPECT_EQ(standing(), "13");
}

} // namespace
} // namespace orbelin
