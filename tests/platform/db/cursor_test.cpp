/*
 * Checks how a cursor walks through a table: for each order, range and filter it must visit the
 * same rows as sorting and filtering in memory gives. The other tests fix where a seek lands when
 * nothing matches, and how the cursor goes on from a row that has meanwhile been deleted.
 */
#include "platform/db/cursor.h"
#include "platform/db/row_set.h"
#include "shop.h"

#include <random>

namespace orbelin::test {
namespace {

using db::Cursor;
using db::Row;
using Cursors = ShopTest;

TEST_F(Cursors, WalkEveryOrderRangeAndFilterAsASortInMemoryDoes)
{
    // A fixed seed gives the same rows again when a failure is looked into.
    std::mt19937 random(1);
    db::RowSet all(item::table);
    // Groups, names, prices and dates come from a handful of values, so many rows tie on them;
    // names also differ in case alone.
    for (int code = 0; code < 40; ++code) {
        Row& row = all.append(addItem(QString(QChar("ABC"[random() % 3])), QString::number(code),
                                      QString(QChar("aAbB"[random() % 4])), random() % 3));
        database.save(row.set(item::sold, random() % 3 == 0 ? QDate() : QDate(2026, 1, 1 + int(random() % 2))));
    }

    struct Case {
        const db::Tag& tag;
        db::Key from;
        db::Key to;
        // The same limits as from and to, written as a condition that can be tested on a row in
        // memory.
        db::Expr inRange;
    };
    // Codes compare as text: from A3 to B2, code 19 of group B lies inside and code 20 of group A
    // outside. The dates of latest run downwards, so a range that starts at 1 January continues
    // with older ones.
    const std::vector<Case> cases{
        {item::tag::key},
        {item::tag::key, {"B"}, {"B"}, item::group == "B"},
        {item::tag::key, {"A", "3"}, {"B", "2"}, between(item::group + item::code, "A3", "B2")},
        {item::tag::by_name},
        {item::tag::by_name, {"a"}, {"a"}, upper(item::name) == "A"},
        {item::tag::latest},
        {item::tag::latest, {"C", QDate(2026, 1, 1)}, {"C"}, item::group == "C" && item::sold <= QDate(2026, 1, 1)},
        {item::tag::for_sale},
    };
    for (const Case& each : cases) {
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(each.tag.name + each.inRange.toString().toStdString() + (reversed ? " reversed" : ""));
            Cursor cursor(database, item::table);
            cursor.setOrder(each.tag, reversed);
            cursor.setRange(each.from, each.to);
            cursor.setFilter(item::price != 1);

            db::RowSet sorted = all;
            sorted.sort(each.tag.keys);
            QStringList expected;
            // A row must satisfy the range, the tag's own condition and the filter; inserting at
            // the front turns the list round for the reversed walk.
            for (const Row& row : sorted)
                if ((each.inRange && each.tag.where && cursor.filter()).holdsFor(row))
                    expected.insert(reversed ? 0 : expected.size(), row[item::code]);
            // Guards against a comparison of nearly empty lists, and first(3) below needs the
            // rows.
            ASSERT_GT(expected.size(), 3);

            QStringList forward;
            for (bool more = cursor.first(); more; more = cursor.next())
                forward << cursor.row()[item::code];
            EXPECT_EQ(forward, expected);
            // The walk has run off the end, yet row() still gives the last row; asking for 100
            // covers all before it.
            EXPECT_EQ(codesOf(cursor.rowsBefore(cursor.row(), 100)), expected.first(expected.size() - 1));
            cursor.first();
            EXPECT_EQ(codesOf(cursor.rowsFrom(cursor.row(), 3)), expected.first(3));
            EXPECT_FALSE(cursor.hasPrevious());
        }
    }
}

TEST_F(Cursors, SeekExactlyByPrefixOrNear)
{
    addItem("A", "1", "Aba");
    addItem("A", "2", "abz");
    addItem("B", "3", "Abz x");
    Cursor cursor(database, item::tag::by_name);
    // Tells in a few words whether the key was found and on which code the cursor stands
    // afterwards.
    const auto seek = [&](const db::Key& key, Cursor::Match match) {
        const bool found = cursor.seek(key, match);
        return (found ? "on " : "near ") + (cursor.onRow() ? cursor.row()[item::code] : "end");
    };
    using enum Cursor::Match;
    EXPECT_EQ(seek({"ab"}, Prefix), "on 1");
    EXPECT_EQ(seek({"ab"}, Exact), "near 1");
    EXPECT_EQ(seek({"ABZ  "}, Exact), "on 2");
    // ABC falls between Aba and abz, so the cursor stops at the next row in order, code 2.
    EXPECT_EQ(seek({"ABC"}, Prefix), "near 2");
    EXPECT_EQ(seek({"ABZ X"}, Prefix), "on 3");
    EXPECT_EQ(seek({"AC"}, Prefix), "near end");

    cursor.setOrder(item::tag::key);
    // The group is padded to its three positions before the code follows.
    EXPECT_EQ(seek(item::tag::key.keyFromText("A  2"), Exact), "on 2");
    cursor.setRange({"B"});
    // A key before the range lands on the first row inside it, a key behind it at the end.
    EXPECT_EQ(seek({"A", "1"}, Exact), "near 3");
    EXPECT_EQ(seek({"C"}, Exact), "near end");
}

TEST_F(Cursors, GoOnFromARowThatAnotherUserDeleted)
{
    addItem("A", "1");
    const Row middle = addItem("A", "2");
    addItem("A", "3");
    Cursor cursor(database, item::tag::key);
    cursor.goTo(middle.id());
    // Deleted through another connection, so the cursor still holds the row.
    shop.connect()->remove(middle);

    EXPECT_FALSE(cursor.refresh());
    const qint64 before = database.statementCount();
    ASSERT_TRUE(cursor.next());
    EXPECT_EQ(cursor.row()[item::code], "3");
    // The cursor must go on from the key it holds in one statement, without searching for its
    // place again.
    EXPECT_EQ(database.statementCount(), before + 1);
}

} // namespace
} // namespace orbelin::test
