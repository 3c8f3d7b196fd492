/*
 * Checks what queries give back on a small shop catalogue: sort order, conditions, joins with
 * exact sums, and results read as rows, as records, through a callback or cell by cell. Each test
 * puts rows in through the helpers of ShopTest and compares what comes back with what went in, so
 * the order of the insertions matters where a query names no order. Conditions are also judged in
 * memory and must pick the same rows as the engine does. The later tests watch for text left over
 * from the row before, and for a stream that is disturbed by writes made while it runs.
 */
#include "shop.h"

namespace orbelin::test {
namespace {

using db::Expr;
using db::Query;
using db::Row;
using Queries = ShopTest;
using namespace Qt::StringLiterals;

// The group is the same throughout, so the key sorts on the code alone: Z (U+005A) comes before a
// (U+0061), É (U+00C9) before é (U+00E9), and € (U+20AC) last.
TEST_F(Queries, OrderByCodePointWithEmptyValuesFirst)
{
    for (const char* name : {"é", "a", "Z", "", "É", "a b", "€"})
        addItem("A", name, name);
    // Every row but "a" gets a date, which leaves "a" as the one row whose date is empty. The last
    // check needs that: an empty date must sort before 1900.
    database.update(item::table, item::code != "a", {assign(item::sold, QDate(1900, 1, 1))});

    EXPECT_EQ(codesOf(database.rows(Query(item::tag::key))), QStringList({"", "Z", "a", "a b", "É", "é", "€"}));
    // This tag sorts on upper(name), so "a" counts as "A" and precedes "Z". Here é and É are
    // equal, and they stand in the order in which they were added.
    EXPECT_EQ(codesOf(database.rows(Query(item::tag::by_name))), QStringList({"", "a", "a b", "Z", "é", "É", "€"}));
    EXPECT_EQ(codesOf(database.rows(Query(item::table).orderBy({item::sold}).limit(1))), QStringList({"a"}));
}

TEST_F(Queries, SelectTheSameRowsInTheEngineAsInMemory)
{
    std::vector<Row> all{addItem("A", "1", "50% o'_k", 1.005_d), addItem("A", "2", "Één", -2.5_d),
                         addItem("B", "3", "jan", 3), addItem("B", "4", "jan maes"), addItem("B", "5", "janssens")};
    // set changes all[1] itself before save writes it, so the row in memory and the stored one
    // stay equal. Otherwise the two halves of the loop below would judge different values.
    database.save(all[1].set(item::stock, 1.5_d).set(item::sold, QDate(2026, 3, 1)).set(item::active, false));

    // Row 2 shows the arithmetic: abs(-2.5 * 1.5) - 1.5 = 3.75 - 1.5 = 2.25. Halves round away
    // from zero, 1.005 to 1.01 and -2.5 to -3. In like, * and ? are the wildcards while % and _
    // stand for themselves, so "5_*" does not match "50% o'_k". A short text counts as filled up
    // with blanks: "jan" starts with "jan ", but "janssens" does not. An empty list in isIn
    // matches no row.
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
        // The same condition now filters the copies in memory. Both halves compare with one list,
        // so a difference between the engine and holdsFor fails in one of them.
        std::vector<Row> kept = all;
        std::erase_if(kept, [&](const Row& row) { return !condition.holdsFor(row); });
        EXPECT_EQ(codesOf(kept), codes);
    }
    // Comparing a number with a text throws while the expression is being built; no query is run
    // here.
    EXPECT_THROW(item::price == "1", TypeMismatch);
}

TEST_F(Queries, JoinAndGroupWithExactSums)
{
    addShelf("A");
    addShelf("B");
    for (int code = 0; code < 10; ++code)
        addItem("A", QString::number(code), {}, 0.1_d);
    // Ten prices of 0.1 times 1.21 must give 1.21 exactly, which sums in binary floating point
    // would not promise.
    const Expr total = sum(item::price * 1.21_d);
    const Expr kind = iif(shelf::code == "A", "first", "other");
    const auto perShelf = database.records(Query(shelf::table)
                                               .leftJoin(item::table, item::group == shelf::code)
                                               .groupBy({shelf::code, kind})
                                               .select({shelf::code, kind, total, maximum(item::code)}));
    ASSERT_EQ(perShelf.size(), 2);
    EXPECT_EQ(perShelf[0].values(), std::vector<Value>({"A", "first", 1.21_d, "9"}));
    // Shelf B has no items. The left join still gives it a group, with the empty value of each
    // type: 0 for the sum and "" for the highest code.
    EXPECT_EQ(perShelf[1].values(), std::vector<Value>({"B", "other", 0, ""}));

    // Item fields that the join could not fill compare as empty, so this condition finds the shelf
    // without items. All ten items of shelf A have a code.
    const auto bare =
        database.records(Query(shelf::table).leftJoin(item::table, item::group == shelf::code).where(item::code == ""));
    ASSERT_EQ(bare.size(), 1);
    EXPECT_EQ(bare[0][shelf::code], "B");
    EXPECT_FALSE(bare[0].row(item::table).isStored());

    // shelf::code belongs to no table of this query. It takes its value from the shelf query in
    // which the two checks below nest it.
    const Query onShelf = Query(item::table).where(item::group == shelf::code);
    EXPECT_EQ(database.count(Query(shelf::table).where(!exists(onShelf))), 1);
    EXPECT_EQ(database.value(Query(shelf::table).select({scalar(Query(onShelf).select({db::count()}))})), 10);
    // Only the first field of the key is given, so this covers all of group A.
    EXPECT_EQ(database.value(Query(item::tag::key, {"A"}).select({total})), 1.21_d);
    EXPECT_EQ(database.count(Query(item::tag::key).select({item::group}).distinct()), 1);
}

TEST_F(Queries, AStreamedRowKeepsNoCharacterOfTheRowBefore)
{
    // Each row's texts are written over those of the row before: longer, shorter, plain or not, and empty.
    const QStringList names{"abcd", "ab", "é", "abc", "aé", "x€yz", "", "abcdef", "Ü", "q"};
    // The codes are single digits, so key order is the order of the list and the streamed names
    // can be compared with it directly.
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

TEST_F(Queries, CellsHoldWhatTheRecordsHold)
{
    // Every type, texts plain or not or with a byte order mark, the empty values, a computed column and the empty
    // values of a left join that finds nothing.
    addShelf("A");
    addShelf("Z");
    database.save(addItem("A", "1", "abc", 1.005_d)
                      .set(item::stock, -2.5_d)
                      .set(item::sold, QDate(2026, 2, 28))
                      .set(item::changed, QDateTime(QDate(2026, 3, 1), QTime(8, 30, 5))));
    database.save(addItem("A", "2", u"\uFEFFx\u20ACy\u00E9"_s).set(item::active, false));
    addItem("A", "3");
    const Expr dear = item::price > 1;
    const std::vector<Expr> columns{shelf::code,  item::code, item::name,    item::price, item::stock,
                                    item::active, item::sold, item::changed, dear};
    const Query query = Query(shelf::table)
                            .leftJoin(item::table, item::group == shelf::code)
                            .select(columns)
                            .orderBy({shelf::code, item::code});

    // Reads the whole result through Cells. The places are looked up once, before the first row,
    // and each is read with the accessor of its type, in the order of columns, so that a row
    // compares equal to the values of a record.
    const auto cellsOf = [&] {
        std::vector<std::vector<Value>> rows;
        db::Cells cells = database.cells(query);
        std::vector<int> places;
        for (const Expr& column : columns)
            places.push_back(cells.indexOf(column));
        while (cells.next())
            rows.push_back({cells.text(places[0]), cells.text(places[1]), cells.text(places[2]),
                            cells.number(places[3]), cells.number(places[4]), cells.logical(places[5]),
                            cells.date(places[6]), cells.dateTime(places[7]), cells.logical(places[8])});
        EXPECT_FALSE(cells.next()) << "the end stays the end";
        return rows;
    };
    std::vector<std::vector<Value>> recorded;
    for (const db::Record& record : database.records(query))
        recorded.push_back(record.values());
    // Three items on shelf A, and one row of empty item values for shelf Z.
    ASSERT_EQ(recorded.size(), 4);
    EXPECT_EQ(cellsOf(), recorded);
    // Inside a transaction the result is read at once, and shows what the transaction wrote.
    database.transaction([&] {
        // The new item takes the place of the empty row of shelf Z, so there are still four rows.
        // Once that last row is put back, the rest must equal what was recorded before.
        addItem("Z", "9", "nieuw");
        std::vector<std::vector<Value>> inTransaction = cellsOf();
        ASSERT_EQ(inTransaction.size(), 4);
        EXPECT_EQ(inTransaction.back()[2], "nieuw");
        inTransaction.back() = recorded.back();
        EXPECT_EQ(inTransaction, recorded);
    });

    db::Cells cells = database.cells(query);
    ASSERT_TRUE(cells.next());
    // The date as one number: 2026 * 10000 + 2 * 100 + 28.
    EXPECT_EQ(cells.dateDigits(cells.indexOf(item::sold)), 20260228);
    EXPECT_EQ(cells.utf8(cells.indexOf(item::name)), "abc");
    EXPECT_THROW(cells.number(cells.indexOf(item::name)), TypeMismatch);
    EXPECT_THROW(cells.text(cells.indexOf(item::sold)), TypeMismatch);
    EXPECT_DB_ERROR(cells.indexOf(label::amount), UnknownName);
}

TEST_F(Queries, EachCellOfALongResultIsOfItsOwnRow)
{
    // More rows than a server hands over at once; each row's text is written over that of the row before.
    std::vector<Row> labels;
    // Each amount carries the index of its row: number 1234 is stored as 12.34, and units(2) gives
    // 1234 back. That finds the expected text whatever the order of the result.
    for (int number = 0; number < 4500; ++number)
        labels.push_back(Row(label::table)
                             .set(label::shelf_code, number % 7 == 0 ? u"\u00C9"_s : QString::number(number % 1000))
                             .set(label::amount, Decimal::fromUnits(number, 2)));
    database.insertAll(labels);
    db::Cells cells = database.cells(Query(label::table).select({label::shelf_code, label::amount}));
    const int code = cells.indexOf(label::shelf_code), amount = cells.indexOf(label::amount);
    int count = 0;
    int mixed = 0;
    while (cells.next()) {
        const auto number = size_t(cells.number(amount).units(2));
        mixed += cells.text(code) == labels.at(number)[label::shelf_code] ? 0 : 1;
        ++count;
    }
    EXPECT_EQ(count, 4500);
    EXPECT_EQ(mixed, 0);
}

TEST_F(Queries, StreamASnapshotWhileOtherWorkGoesOn)
{
    std::vector<Row> labels(4500, Row(label::table).set(label::amount, 1));
    database.insertAll(labels);

    Decimal total;
    database.each(Query(label::table), [&](const db::Record& record) {
        // True for the first row only, since each amount read adds 1. Another connection then
        // raises every amount to 2, and this one discards all rows in an attempt that is undone
        // because the count is not 0. The stream must still give 4500 times 1.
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
