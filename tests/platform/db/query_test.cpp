#include "shop.h"

namespace orbelin::test {
namespace {

using db::Expr;
using db::Query;
using db::Row;
using Queries = ShopTest;

TEST_F(Queries, OrderByCodePointWithEmptyValuesFirst)
{
    for (const char* name : {"é", "a", "Z", "", "É", "a b", "€"})
        addItem("A", name, name);
    database.update(item::table, item::code != "a", {assign(item::sold, QDate(1900, 1, 1))});

    EXPECT_EQ(codesOf(database.rows(Query(item::tag::key))), QStringList({"", "Z", "a", "a b", "É", "é", "€"}));
    EXPECT_EQ(codesOf(database.rows(Query(item::tag::by_name))), QStringList({"", "a", "a b", "Z", "é", "É", "€"}));
    EXPECT_EQ(codesOf(database.rows(Query(item::table).orderBy({item::sold}).limit(1))), QStringList({"a"}));
}

TEST_F(Queries, SelectTheSameRowsInTheEngineAsInMemory)
{
    std::vector<Row> all{addItem("A", "1", "50% o'_k", 1.005_d), addItem("A", "2", "Één", -2.5_d),
                         addItem("B", "3", "jan", 3), addItem("B", "4", "jan maes"), addItem("B", "5", "janssens")};
    database.save(all[1].set(item::stock, 1.5_d).set(item::sold, QDate(2026, 3, 1)).set(item::active, false));

    const std::vector<std::pair<Expr, QStringList>> cases{
        {contains(item::name, "% o'_"), {"1"}},
        {like(item::name, "j?n*s"), {"4", "5"}},
        {like(item::name, "5_*") || like(item::name, "*%*'_?"), {"1"}},
        {startsWith(upper(item::name), "ÉÉ"), {"2"}},
        {startsWith(item::name, "jan "), {"3", "4"}},
        {item::group == "A  " && !item::active, {"2"}},
        {padded(item::group, 3) + item::code == "B  4", {"4"}},
        {substring(item::name, 2, 3) == "an" && length(trimmed(item::name)) > 3, {"4"}},
        {item::price > 1.00499_d && item::price < 1.00501_d, {"1"}},
        {rounded(item::price, 2) == 1.01_d || rounded(item::price, 0) == -3, {"1", "2"}},
        {abs(item::price * item::stock) - item::stock == 2.25_d, {"2"}},
        {isIn(item::price, {3, -2.5_d}), {"2", "3"}},
        {isIn(item::code, {}), {}},
        {iif(item::active, item::price, 7) >= 3, {"2", "3"}},
        {year(item::sold) == 2026 && month(item::sold) == 3, {"2"}},
        {isEmpty(item::sold) && year(item::sold) == 0 && isEmpty(item::price), {"4", "5"}},
        {item::tag::for_sale.matches({}), {"1", "3"}},
        {significantDigits(item::name) == "50", {"1"}},
        {significantDigits(item::code) == significantDigits(Expr(QString("0/0.3"))), {"3"}},
        {significantDigits(item::name) == "" && significantDigits(item::group) == "", {"2", "3", "4", "5"}},
    };
    for (const auto& [condition, codes] : cases) {
        SCOPED_TRACE(condition.toString().toStdString());
        EXPECT_EQ(codesOf(database.rows(Query(item::table).where(condition))), codes);
        std::vector<Row> kept = all;
        std::erase_if(kept, [&](const Row& row) { return !condition.holdsFor(row); });
        EXPECT_EQ(codesOf(kept), codes);
    }
    EXPECT_THROW(item::price == "1", TypeMismatch);
}

TEST_F(Queries, JoinAndGroupWithExactSums)
{
    addShelf("A");
    addShelf("B");
    for (int code = 0; code < 10; ++code)
        addItem("A", QString::number(code), {}, 0.1_d);
    const Expr total = sum(item::price * 1.21_d);
    const Expr kind = iif(shelf::code == "A", "first", "other");
    const auto perShelf = database.records(Query(shelf::table)
                                               .leftJoin(item::table, item::group == shelf::code)
                                               .groupBy({shelf::code, kind})
                                               .select({shelf::code, kind, total, maximum(item::code)}));
    ASSERT_EQ(perShelf.size(), 2);
    EXPECT_EQ(perShelf[0].values(), std::vector<Value>({"A", "first", 1.21_d, "9"}));
    EXPECT_EQ(perShelf[1].values(), std::vector<Value>({"B", "other", 0, ""}));

    const auto bare =
        database.records(Query(shelf::table).leftJoin(item::table, item::group == shelf::code).where(item::code == ""));
    ASSERT_EQ(bare.size(), 1);
    EXPECT_EQ(bare[0][shelf::code], "B");
    EXPECT_FALSE(bare[0].row(item::table).isStored());

    const Query onShelf = Query(item::table).where(item::group == shelf::code);
    EXPECT_EQ(database.count(Query(shelf::table).where(!exists(onShelf))), 1);
    EXPECT_EQ(database.value(Query(shelf::table).select({scalar(Query(onShelf).select({db::count()}))})), 10);
    EXPECT_EQ(database.value(Query(item::tag::key, {"A"}).select({total})), 1.21_d);
    EXPECT_EQ(database.count(Query(item::tag::key).select({item::group}).distinct()), 1);
}

TEST_F(Queries, AStreamedRowKeepsNoCharacterOfTheRowBefore)
{
    // Each row's texts are written over those of the row before: longer, shorter, plain or not, and empty.
    const QStringList names{"abcd", "ab", "é", "abc", "aé", "x€yz", "", "abcdef", "Ü", "q"};
    for (qsizetype at = 0; at < names.size(); ++at)
        addItem("A", QString::number(at), names[at]);
    QStringList streamed;
    database.each(Query(item::tag::key).select({item::name}), [&](const db::Record& record) {
        // A copy of its own, so that the stream may keep its buffer.
        const QString& name = record[item::name];
        streamed.append(QString(name.constData(), name.size()));
    });
    EXPECT_EQ(streamed, names);
}

TEST_F(Queries, StreamASnapshotWhileOtherWorkGoesOn)
{
    std::vector<Row> labels(4500, Row(label::table).set(label::amount, 1));
    database.insertAll(labels);

    Decimal total;
    database.each(Query(label::table), [&](const db::Record& record) {
        if (total == 0) {
            shop.connect()->update(label::table, {}, {increase(label::amount, 1)});
            EXPECT_EQ(database.value(Query(label::table).select({label::amount})), 2);
            database.attempt([&] { return database.discard(label::table, {}) == 0; });
        }
        total += record[label::amount];
    });
    EXPECT_EQ(total, 4500);
}

} // namespace
} // namespace orbelin::test
