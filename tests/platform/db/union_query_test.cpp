/*
 * Stores a few items and labels, joins both tables with union-all queries, and compares the rows
 * that come back. The fixture fills the tables before each test body, and one helper builds the
 * query that the tests then order, limit, stream or count. Branches that cannot be combined must
 * end in an error.
 */
#include "platform/db/database.h"
#include "shop.h"

namespace orbelin::test {
namespace {

using db::Expr;
using db::Query;

class UnionAll : public ShopTest {
protected:
    UnionAll()
    {
        addItem("B", "2", "boor", 1.2345_d);
        addItem("A", "9", "anker", 2);
        addItem("A", "1", "as", 0.5_d);
        // The labels of A go in as 3.25 and then 1, so stored order differs from order by amount.
        for (const auto& [shelf, amount] : {std::pair{"A", 3.25_d}, {"B", 0.1_d}, {"A", 1}})
            database.insert(db::Row(label::table).set(label::shelf_code, shelf).set(label::amount, amount));
    }

    /// Each record as "group/code/amount".
    static QStringList texts(const std::vector<db::Record>& records)
    {
        QStringList texts;
        for (const db::Record& record : records)
            texts << record.at(0).text() + "/" + record.at(1).text() + "/" + record.at(2).number().toString(4);
        return texts;
    }

    /// The items by code from high to low, then the labels as they were stored.
    Query itemsAndLabels()
    {
        return Query(item::table)
            .select({item::group, item::code, item::price})
            .orderBy({descending(item::code)})
            .unionAll(Query(label::table).select({label::shelf_code, Expr(QString()), label::amount}));
    }
};

TEST_F(UnionAll, OrdersTheWholeAndKeepsTheOrderOfTheBranchesWhereItIsEqual)
{
    // Group alone leaves ties: within A the items keep their falling codes 9 and 1, and the labels
    // follow.
    const Query both = itemsAndLabels().orderBranchesBy({item::group});
    // The amounts of two decimals read alike beside the prices of four.
    EXPECT_EQ(texts(database.records(both)),
              QStringList({"A/9/2.0000", "A/1/0.5000", "A//3.2500", "A//1.0000", "B/2/1.2345", "B//0.1000"}));
    EXPECT_EQ(database.records(both).front()[item::code], "9");

    QStringList streamed;
    // The limit counts rows of the ordered whole, so the third row is already a label.
    db::Stream records = database.stream(Query(both).limit(3));
    while (const db::Record* record = records.next())
        streamed << record->at(1).text();
    EXPECT_EQ(streamed, QStringList({"9", "1", ""}));

    // Inside a transaction, and from high to low.
    database.transaction([&] {
        // Price as second key mixes the branches: in A, 0.5 and 2 are items, 1 and 3.25 labels.
        EXPECT_EQ(texts(database.records(itemsAndLabels().orderBranchesBy({descending(item::group), item::price}))),
                  QStringList({"B//0.1000", "B/2/1.2345", "A/1/0.5000", "A//1.0000", "A/9/2.0000", "A//3.2500"}));
    });
}

TEST_F(UnionAll, RefusesBranchesThatDoNotLineUp)
{
    const Query items = Query(item::table).select({item::group, item::code});
    EXPECT_DB_ERROR(database.records(Query(items).unionAll(Query(label::table).select({label::shelf_code}))), Other);
    // The column counts agree here, but an amount would stand below a text.
    EXPECT_THROW(
        database.records(Query(items).unionAll(Query(label::table).select({label::shelf_code, label::amount}))),
        TypeMismatch);
    // The union can't be ordered by a column that its branches don't select.
    EXPECT_DB_ERROR(database.records(itemsAndLabels().orderBranchesBy({item::name})), UnknownName);
    EXPECT_DB_ERROR(database.count(itemsAndLabels()), Other);
}

} // namespace
} // namespace orbelin::test
