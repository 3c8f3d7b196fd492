#include "shop.h"

#include "platform/db/node.h"
#include "platform/db/session.h"

namespace orbelin::test {
namespace {

using db::Expr;
using db::Query;
using db::Row;
using Shapes = ShopTest;

// Each pair of conditions has one shape when only their values differ; the second must find its own rows.
TEST_F(Shapes, AStatementOfAKnownShapeBindsItsOwnValues)
{
    addItem("A", "1", "bolt", 1.5_d);
    addItem("A", "2", "nut", 2);
    addItem("B", "3", "bolt long", 7.25_d);
    const Expr five = 5;
    const std::vector<std::tuple<Expr, Expr, QStringList>> cases{
        {item::group == "A" && item::code == "1", item::group == "B" && item::code == "3", {"3"}},
        // A number of other decimals binds at its own scale.
        {item::price > 2, item::price > 1.75_d, {"2", "3"}},
        // One constant named twice is one value; two equal ones are two.
        {item::price < five && item::stock < five, item::price < 7 && item::stock < 0, {}},
        {isIn(item::code, {"1", "2"}), isIn(item::code, {"2", "3"}), {"2", "3"}},
        {startsWith(item::name, "bolt"), startsWith(item::name, "nu"), {"2"}},
        // A condition whose values are written out, as a tag's is, is a shape of its own for each value.
        {db::literally(item::price > 2), db::literally(item::price > 1), {"1", "2", "3"}},
        {exists(Query(item::table).where(item::code == "9")),
         exists(Query(item::table).where(item::code == "2")),
         {"1", "2", "3"}},
    };
    for (const auto& [first, second, codes] : cases) {
        SCOPED_TRACE(second.toString().toStdString());
        database.rows(Query(item::tag::key).where(first));
        database.count(Query(item::table).where(first));
        EXPECT_EQ(codesOf(database.rows(Query(item::tag::key).where(second))), codes);
        EXPECT_EQ(database.count(Query(item::table).where(second)), std::ssize(codes));
    }
}

TEST_F(Shapes, WritesOfAKnownShapeStoreTheirOwnValues)
{
    for (const char* code : {"1", "2", "3"})
        database.insert(Row(item::table).set(item::group, "A").set(item::code, code).set(item::price, 1));
    // The value of an assignment is fitted to its field each time: cut, rounded.
    for (const auto& [code, name, price] : {std::tuple("1", "a name that is too long", 1.23456_d),
                                            std::tuple("2", "short", 2.5_d), std::tuple("3", "", -3_d)})
        database.update(item::table, item::code == code, {assign(item::name, name), assign(item::price, price)});
    database.update(item::table, item::code == "3", {increase(item::stock, 1.5_d)});
    database.update(item::table, item::code == "3", {increase(item::stock, 2)});

    const std::vector<Row> rows = database.rows(Query(item::tag::key));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0][item::name], "a name that");
    EXPECT_EQ(rows[0][item::price], 1.2346_d);
    EXPECT_EQ(rows[1][item::name], "short");
    EXPECT_EQ(rows[1][item::price], 2.5_d);
    EXPECT_EQ(rows[2][item::price], -3);
    EXPECT_EQ(rows[2][item::stock], 3.5_d);
    EXPECT_EQ(database.remove(item::table, item::code == "2"), 1);
    EXPECT_EQ(database.remove(item::table, item::code == "9"), 0);
    EXPECT_EQ(codesOf(database.rows(Query(item::table))), QStringList({"1", "3"}));
}

TEST_F(Shapes, EachShapeIsWrittenOnceAndTheirNumberStaysBounded)
{
    addItem("A", "1");
    db::Session& session = database.session();
    const size_t before = session.shapes().size();
    for (const char* code : {"1", "2", "3"})
        database.find(item::tag::key, {"A", code});
    EXPECT_EQ(session.shapes().size(), before + 1);

    // A query that groups compares its expressions by their text, values included, and is written each time.
    const Query grouped = Query(item::table).groupBy({item::group}).select({item::group, db::count()});
    database.records(grouped);
    EXPECT_EQ(session.shapes().size(), before + 1);

    for (int limit = 1; limit <= 1200; ++limit)
        ASSERT_EQ(database.rows(Query(item::table).limit(limit)).size(), 1);
    EXPECT_LE(session.shapes().size(), 1000);
    EXPECT_EQ(database.find(item::tag::key, {"A", "1"})->value(item::code), "1");
}

TEST_F(Shapes, AShapeFirstWrittenInAFailedTransactionRunsLater)
{
    addItem("A", "1");
    const auto raise = [&](const char* code) {
        return database.update(item::table, item::code == code, {increase(item::stock, 1)});
    };
    EXPECT_DB_ERROR(database.transaction([&] {
        raise("1");
        addItem("A", "1");
    }),
                    DuplicateKey);
    EXPECT_EQ(raise("1"), 1);
    EXPECT_EQ(database.find(item::tag::key, {"A", "1"})->value(item::stock), 1);
}

} // namespace
} // namespace orbelin::test
