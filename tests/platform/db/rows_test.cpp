/*
 * Checks how single rows and sets of rows are written, changed, removed and brought back. Values
 * are fitted to their fields when they are set, and the stored rows are compared with the rows in
 * memory. The tests then follow conflicts between two copies of a row, unique keys, the delete
 * rules of the shop catalogue and the recall of deleted rows. The last one stores a whole buffer,
 * which must succeed or fail as one.
 */
#include "platform/db/row_set.h"
#include "shop.h"

namespace orbelin::test {
namespace {

using db::Query;
using db::Row;
using Rows = ShopTest;

TEST_F(Rows, ComeBackAsTheyWereFittedToTheirFields)
{
    // The code is cut to 8 characters and the name loses its trailing blanks. The stock rounds to
    // three decimals, -1.0005 to -1.001. The price has ten digits before the point and four after
    // it, which just fills its 14. The quotes and the SQL in the notes must come back as plain
    // text.
    Row row(item::table);
    row.set(item::code, "O'Neil \"é\"")
        .set(item::name, " a\\b\t%_   ")
        .set(item::stock, -1.0005_d)
        .set(item::price, 9'999'999'999.99994_d)
        .set(item::sold, QDate(2024, 2, 29))
        .set(item::changed, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 678)))
        .set(item::notes, "één\r\ntwee'); DROP TABLE item; --");
    EXPECT_EQ(row[item::code], "O'Neil \"");
    EXPECT_EQ(row[item::name], " a\\b\t%_");
    EXPECT_EQ(row[item::stock], -1.001_d);
    // Never set above: the value comes from DB_INITIAL.
    EXPECT_TRUE(row[item::active]);

    // The duplicate needs another group, because group and code together are the key. The second
    // row is left as it was made, so that a row of initial values is stored too.
    const std::vector<Row> bulk{row.duplicate().set(item::group, "B"), Row(item::table)};
    database.insert(row);
    database.insertAll(bulk);
    const std::vector<Row> stored = database.rows(Query(item::table));
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[0].values(), row.values());
    EXPECT_EQ(stored[1].values(), bulk[0].values());
    EXPECT_EQ(stored[2].values(), bulk[1].values());
}

TEST_F(Rows, RefuseANumberThatDoesNotFit)
{
    Row row = addItem("A", "1");
    // Rounding to three decimals gives 100000.000, one digit more than the 8 that fit. The row
    // itself refuses it, before any write.
    EXPECT_DB_ERROR(row.set(item::stock, 99'999.9995_d), Overflow);
    // From 0 this rounds down to 99999.999, the highest stock that fits. The next increase goes
    // over it and must leave the stored value alone.
    database.update(item::table, {}, {increase(item::stock, 99'999.9994_d)});
    EXPECT_DB_ERROR(database.update(item::table, {}, {increase(item::stock, 0.0005_d)}), Overflow);
    EXPECT_EQ(database.lookup(item::tag::key, {"A", "1"}, item::stock), 99'999.999_d);
}

TEST_F(Rows, WriteOnlyWhatChangedAndNoticeConflicts)
{
    Row mine = addItem("A", "1", "old");
    // A copy with the values as first read. It knows nothing of the writes that follow.
    Row theirs = mine;
    database.update(item::table, {}, {increase(item::stock, 5)});
    database.save(mine.set(item::name, "mine"));
    // The row in memory still held a stock of 0. Writing the name alone keeps the 5 that was
    // stored in the meantime.
    EXPECT_EQ(database.lookup(item::tag::key, {"A", "1"}, item::stock), 5);

    EXPECT_FALSE(database.saveIfUnchanged(theirs.set(item::name, "theirs")));
    theirs.revert();
    // Name and stock have changed in the database since this copy was read, yet the save succeeds:
    // what counts is the field being written, and nobody touched the price.
    EXPECT_TRUE(database.saveIfUnchanged(theirs.set(item::price, 2)));

    database.remove(mine);
    EXPECT_DB_ERROR(database.save(mine.set(item::name, "gone")), Conflict);
}

TEST_F(Rows, KeepKeysUniqueAndNeverReuseAnId)
{
    const Row first = addItem("A", "1");
    // Trailing blanks do not make another key.
    EXPECT_DB_ERROR(addItem("A", "1  "), DuplicateKey);
    Row twin = first.duplicate();
    EXPECT_FALSE(database.insertIfAbsent(twin));
    database.discard(item::table, {});
    EXPECT_TRUE(database.insertIfAbsent(twin));
    // The table was empty again at that moment, but the id of the discarded row is not given out a
    // second time.
    EXPECT_GT(twin.id(), first.id());
}

TEST_F(Rows, FollowTheDeleteRules)
{
    const Row used = addShelf("A");
    const Row content = addItem("A", "1");
    database.insert(Row(label::table).set(label::shelf_code, "A"));

    // The label also refers to the shelf, but its rule is to cascade, so the item is what stands
    // in the way. The refused removal must not have taken the label along.
    EXPECT_EQ(database.usedBy(used), &item::table);
    EXPECT_DB_ERROR(database.remove(used), DeleteRefused);
    EXPECT_EQ(database.count(Query(label::table)), 1);

    database.remove(content);
    EXPECT_TRUE(database.remove(used));
    EXPECT_FALSE(database.remove(used));
    EXPECT_EQ(database.count(Query(label::table)), 0);
}

TEST_F(Rows, CanBeRecalledWhileTheirKeyIsFree)
{
    const Row first = addItem("A", "1", "first");
    database.remove(first);
    EXPECT_TRUE(database.isDeleted(item::tag::key, {"A", "1"}));

    const Row second = addItem("A", "1", "second");
    // The second row now holds the key A, 1. The first can come back only after that one is
    // removed, and then the second is the one deleted row left.
    EXPECT_FALSE(database.recall(item::table, first.id()));
    database.remove(second);
    EXPECT_TRUE(database.recall(item::table, first.id()));
    EXPECT_EQ(database.find(item::table, first.id())->values(), first.values());
    EXPECT_EQ(database.count(Query(item::table).deletedRows()), 1);
}

TEST_F(Rows, RemovedByAConditionAreCountedAndKeptWithTheirValues)
{
    const Row kept = addItem("A", "1", "kept");
    std::vector<Row> gone = {addItem("B", "1", "first", 12.5_d), addItem("B", "2", "second")};
    // A date and a note are saved before the removal, so that the recalled row has more to prove
    // than its key.
    gone[0].set(item::sold, QDate(2026, 6, 15)).set(item::notes, "a note");
    database.save(gone[0]);

    EXPECT_EQ(database.remove(item::table, item::group == "B"), 2);
    EXPECT_EQ(database.remove(item::table, item::group == "B"), 0);
    EXPECT_EQ(codesOf(database.rows(Query(item::table))), QStringList({"1"}));
    for (const Row& row : gone) {
        EXPECT_TRUE(database.recall(item::table, row.id()));
        EXPECT_EQ(database.find(item::table, row.id())->values(), row.values());
    }
    EXPECT_EQ(database.count(Query(item::table).deletedRows()), 0);
    EXPECT_EQ(database.find(item::table, kept.id())->values(), kept.values());
}

TEST_F(Rows, InASetAreStoredTogetherOrNotAtAll)
{
    addItem("A", "1");
    addItem("A", "2", "old");
    db::RowSet buffer(database, Query(item::tag::key));
    // The rows after a removed one move up: index 0 is now the item with code 2, the one that the
    // update below changes behind the buffer.
    buffer.remove(0);
    buffer[0].set(item::name, "mine");
    buffer.append().set(item::code, "3");
    database.update(item::table, item::code == "2", {assign(item::name, "theirs")});

    // The conflict on one row also holds back the removal of 1 and the new row 3. The store after
    // it, without Refuse, writes all three changes.
    EXPECT_FALSE(buffer.store(database, db::RowSet::OnConflict::Refuse));
    EXPECT_EQ(codesOf(database.rows(Query(item::table))), QStringList({"1", "2"}));
    EXPECT_TRUE(buffer.store(database));
    EXPECT_EQ(codesOf(database.rows(Query(item::table))), QStringList({"2", "3"}));
    EXPECT_FALSE(buffer.isChanged());
}

} // namespace
} // namespace orbelin::test
