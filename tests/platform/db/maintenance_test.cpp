/*
 * Checks the upkeep of a database: bringing an older structure to the current catalogue, deciding
 * which tags get an index, packing, checking and copying. The migration tests open one database
 * with two catalogues or add a leftover index by hand, and ask needsUpdate() before and after
 * update(). Two small catalogues show when a tag uses the index of another, because its keys are
 * the same or begin a longer list. The tests of repair, damage and copying use the tables of the
 * shop.
 */
#include "platform/db/cursor.h"
#include "platform/db/maintenance.h"
#include "platform/db/session.h"
#include "shop.h"

#include "platform/db/define.h"

namespace orbelin::test {
namespace {

using db::Maintenance;
using db::Query;
using db::Row;

namespace older_item {
// Bears the same table name as the current item, so a database made from it is seen as an item
// table of another structure.
DB_TABLE(item);
DB_TEXT(group, 3);
DB_TEXT(code, 4);
// Wider than the current field: a name of 12 characters is taken over below, one of 13 is refused.
DB_TEXT(name, 30);
DB_NUMBER(stock, 6, 1);
// Has more decimals than the current field: 1.2345 is taken over below, 1.23456 is refused.
DB_NUMBER(price, 14, 6);
DB_TEXT(dropped, 5);
DB_TAG(by_code, {code});
} // namespace older_item

// Holds item alone, so the other tables of the shop are missing in a database made from it.
const db::Catalogue olderCatalogue{{&older_item::table}};

/// A key and a plain tag in the same order, as many tables of the firm have them.
namespace part {
DB_TABLE(part);
DB_TEXT(grp, 3);
DB_TEXT(code, 4);
DB_TEXT(name, 30);
DB_KEY(key, {grp, code});
// Same fields in the same order as the key, so the key's index serves it.
DB_TAG(by_code, {grp, code});
DB_TAG(by_name, {name});
// Also the same fields, but its condition selects other rows, so it needs an index of its own.
DB_TAG(in_group, {grp, code}, name != "");
} // namespace part

const db::Catalogue partCatalogue{{&part::table}};

/// Ledger-like lines whose shorter tags begin a longer one, declared before it.
namespace entry {
DB_TABLE(entry);
DB_NUMBER(year, 4, 0);
DB_TEXT(kind, 1);
DB_TEXT(who, 6);
DB_NUMBER(period, 2, 0);
DB_TAG(by_year, {year});
// Its three fields begin those of by_period below, which are year, kind, who and period.
DB_TAG(by_who, {year, kind, who});
DB_TAG(open_by_who, {year, kind, who}, period != 0);
// Runs the other way from the remaining tags on year, so it borrows no index.
DB_TAG(latest, {descending(year)});
DB_TAG(by_period, {year, kind, who, period});
DB_UNIQUE(by_kind, {kind, who, year, period});
DB_TAG(of_kind, {kind});
} // namespace entry

const db::Catalogue entryCatalogue{{&entry::table}};

// Counts the indexes named ix_ and leaves out others, such as those an engine makes by itself.
QStringList ownIndexes(db::Database& database, const char* table = "part")
{
    QStringList names = database.session().use([&](db::Engine& engine) { return engine.indexNames(table); });
    names.removeIf([](const QString& name) { return !name.startsWith("ix_"); });
    return names;
}

// Group and code stay empty; the stock is negative with a decimal, so that a lost sign or fraction
// would show.
Row olderItem(const QString& name, const Decimal& price)
{
    return Row(older_item::table)
        .set(older_item::name, name)
        .set(older_item::stock, -2.5_d)
        .set(older_item::price, price);
}

TEST(Migration, AddsAndResizesWithTheDataIntact)
{
    const TestDatabase old(olderCatalogue);
    old.connect()->insert(olderItem("twelve chars", 1.2345_d));
    // The same database as above, now opened with the current catalogue.
    db::Database database(old.location(), shopCatalogue());
    Maintenance maintenance(database);

    // A table that does not exist yet counts as outdated, just like item with its older fields.
    EXPECT_EQ(maintenance.outdatedTables().size(), 3);
    maintenance.update();
    EXPECT_TRUE(maintenance.outdatedTables().empty());

    // Read through a tag that the older table did not have, so the new structure is in use.
    const Row row = database.first(Query(item::tag::for_sale)).value();
    EXPECT_EQ(row[item::name], "twelve chars");
    EXPECT_EQ(row[item::stock], -2.5_d);
    EXPECT_EQ(row[item::price], 1.2345_d);
    // The older table had no unique key; the copy is refused because the update made one.
    EXPECT_DB_ERROR(database.insert(row.duplicate()), DuplicateKey);
}

// The connection that updates the structure prepared its statements on the table as it was.
TEST(Migration, AStatementRunBeforeTheUpdateRunsAgainAfterIt)
{
    const TestDatabase old(olderCatalogue);
    old.connect()->insert(olderItem("twelve chars", 1.2345_d));
    db::Database database(old.location(), shopCatalogue());
    const auto priceOf = [&](const QString& name) {
        return database.value(Query(item::table).where(item::name == name).select({item::price}));
    };
    // The result does not matter here; the call makes the connection prepare the statement that is
    // run again after the update.
    priceOf("twelve chars");
    Maintenance(database).update();
    EXPECT_EQ(priceOf("twelve chars"), 1.2345_d);
    // A name that is not there gives an empty number, not an error.
    EXPECT_EQ(priceOf("other"), Value::empty(ValueType::Number));
}

TEST(Migration, RefusesToCutAValueAndThenChangesNothing)
{
    // Each row holds one value that does not fit: a name of 13 characters or a price with five
    // decimals. Either must stop the update by itself.
    for (Row row : {olderItem("thirteen char", 1), olderItem("", 1.23456_d)}) {
        const TestDatabase old(olderCatalogue);
        // This connection keeps the older catalogue, to read the table back as it was.
        const auto before = old.connect();
        before->insert(row);
        db::Database database(old.location(), shopCatalogue());

        Maintenance maintenance(database);
        EXPECT_DB_ERROR(maintenance.update(), WouldLoseData);
        EXPECT_THAT(maintenance.lastMessage().toStdString(), testing::HasSubstr("item"));
        // The shelf table could have been made without loss, but must still be missing: the update
        // succeeds or fails as a whole.
        EXPECT_TRUE(maintenance.needsUpdate(shelf::table));
        EXPECT_FALSE(Maintenance(*before).needsUpdate(older_item::table));
        EXPECT_EQ(before->find(older_item::table, row.id())->values(), row.values());
    }
}

TEST(Migration, MakesAMissingTableEmpty)
{
    const TestDatabase old(olderCatalogue);
    db::Database database(old.location(), shopCatalogue());
    Maintenance maintenance(database);
    EXPECT_TRUE(maintenance.needsUpdate(shelf::table));
    // Updates this one table; item stays outdated, as the check below shows.
    maintenance.update(shelf::table);
    EXPECT_FALSE(maintenance.needsUpdate(shelf::table));
    EXPECT_TRUE(maintenance.needsUpdate(item::table));
    EXPECT_EQ(database.count(Query(shelf::table)), 0);
    EXPECT_EQ(maintenance.lastMessage(), "");
}

TEST(Migration, APlainTagInTheOrderOfAUniqueOneHasNoIndexOfItsOwn)
{
    const TestDatabase made(partCatalogue);
    db::Database database(made.location(), partCatalogue);
    // Stored out of order, so that A1 before A2 in the result has to come from the tag.
    for (const auto& [group, code] : {std::pair{"B", "1"}, {"A", "2"}, {"A", "1"}})
        database.insert(Row(part::table).set(part::grp, group).set(part::code, code).set(part::name, code));
    // The relation goes one way: the plain tag points to the unique one, while the unique one has
    // no twin.
    EXPECT_EQ(part::tag::by_code.uniqueTwin(), &part::tag::key);
    EXPECT_EQ(part::tag::in_group.uniqueTwin(), nullptr); // another condition
    EXPECT_EQ(part::tag::key.uniqueTwin(), nullptr);
    // One each for key, by_name and in_group.
    EXPECT_EQ(ownIndexes(database).size(), 3);

    QStringList order;
    for (const Row& row : database.rows(Query(part::tag::by_code, {"A"})))
        order << row[part::grp] + row[part::code];
    EXPECT_EQ(order, QStringList({"A1", "A2"}));

    // A dossier of a program that gave the plain tag an index of its own loses that index and nothing else.
    database.session().use(
        [](db::Engine& engine) { engine.define("CREATE INDEX ix_part_formerly ON part (grp,code)"); });
    Maintenance maintenance(database);
    EXPECT_TRUE(maintenance.needsUpdate(part::table));
    maintenance.update();
    EXPECT_FALSE(maintenance.needsUpdate(part::table));
    EXPECT_FALSE(ownIndexes(database).contains("ix_part_formerly"));
    EXPECT_EQ(ownIndexes(database).size(), 3);
    EXPECT_EQ(database.count(Query(part::table)), 3);
    // The unique index must survive the removal of the other one, so a second A1 is still refused.
    EXPECT_DB_ERROR(database.insert(Row(part::table).set(part::grp, "A").set(part::code, "1")), DuplicateKey);
}

/// The plan of the engine for a test of existence through `tag`: it must seek in an index.
QString existencePlan(db::Database& database, const db::Tag& tag, const db::Key& key)
{
    // Takes the statement that a test of existence would run and asks the engine to explain it
    // instead.
    db::Statement statement = database.session().writer().exists(Query(tag, key));
    statement.sql = (onPostgres() ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") + statement.sql;
    // The plan has other columns than the statement: one of text on PostgreSQL and four on SQLite,
    // where the last holds the description. That is why the last value is read below.
    statement.columns.assign(onPostgres() ? 1 : 4, {ValueType::Text});
    QStringList lines;
    database.session().use([&](db::Engine& engine) {
        // A table of a few rows is read whole where it may; forbidding that shows whether an index can serve.
        if (onPostgres())
            engine.command("SET enable_seqscan = off");
        engine.run(statement, [&](std::vector<Value>& values) { lines << values.back().text(); });
        // The setting belongs to the connection and would otherwise influence later statements.
        if (onPostgres())
            engine.command("RESET enable_seqscan");
    });
    return lines.join('\n');
}

TEST(Migration, APlainTagWhoseKeysBeginALongerOneIsServedByItsIndex)
{
    using namespace entry;
    EXPECT_EQ(tag::by_who.servedBy(), &tag::by_period);
    // by_who begins with year as well, but the longest list of keys wins.
    EXPECT_EQ(tag::by_year.servedBy(), &tag::by_period); // the longest, declared after it
    EXPECT_EQ(tag::of_kind.servedBy(), &tag::by_kind);   // a unique one too
    EXPECT_EQ(tag::open_by_who.servedBy(), nullptr);     // another condition
    EXPECT_EQ(tag::latest.servedBy(), nullptr);          // another direction
    EXPECT_EQ(tag::by_period.servedBy(), nullptr);
    EXPECT_EQ(tag::by_kind.servedBy(), nullptr); // unique: its index holds its rule
    // A twin needs the same list of keys in full; beginning a longer one is not enough.
    EXPECT_EQ(tag::by_who.uniqueTwin(), nullptr);
    EXPECT_FALSE(tag::by_who.isUnique());

    const TestDatabase made(entryCatalogue);
    db::Database database(made.location(), entryCatalogue);
    // Of the seven tags, open_by_who, latest, by_period and by_kind have their own index; by_year,
    // by_who and of_kind use one of those.
    EXPECT_EQ(ownIndexes(database, "entry").size(), 4);
    // Whichever index the engine takes, it seeks on all three keys.
    using testing::HasSubstr;
    // PostgreSQL names the keys it seeks on under "Index Cond". SQLite says SEARCH instead of SCAN
    // when it seeks, and COVERING when the index alone answers.
    const auto seeksOnWho = testing::AllOf(HasSubstr(onPostgres() ? "Index Cond" : "SEARCH entry USING COVERING INDEX"),
                                           HasSubstr("year"), HasSubstr("kind"), HasSubstr("who"));
    // Rows of one key come in the order in which they were stored, not in that of the longer tag.
    const std::vector<std::tuple<int, QString, QString, int>> stored{
        {2026, "K", "000007", 3}, {2026, "A", "700000", 1}, {2026, "K", "000007", 1}, {2025, "K", "000007", 2}};
    for (const auto& [year, kind, who, period] : stored)
        database.insert(Row(entry::table)
                            .set(entry::year, year)
                            .set(entry::kind, kind)
                            .set(entry::who, who)
                            .set(entry::period, period));
    // Shows the order of the rows as the periods in a row of text.
    const auto periods = [&](const db::Tag& tag, const db::Key& key) {
        QStringList found;
        for (const Row& row : database.rows(Query(tag, key)))
            found << row[entry::period].toString();
        return found.join(' ');
    };
    // The index of by_period would give "1 3" by itself, so the order of storing has to be
    // imposed.
    EXPECT_EQ(periods(tag::by_who, {2026, "K", "000007"}), "3 1");
    // 2025 comes first with 2, then the three rows of 2026 as they were stored: 3, 1, 1. The
    // longer index would give "2 1 1 3".
    EXPECT_EQ(periods(tag::by_year, {}), "2 3 1 1");
    EXPECT_TRUE(database.exists(tag::by_who, {2026, "K", "000007"}));
    EXPECT_FALSE(database.exists(tag::by_who, {2026, "K", "000008"}));
    db::Cursor cursor(database, tag::by_who);
    // The cursor must keep to the same order as the query: 3 first, then 1, and then the end.
    ASSERT_TRUE(cursor.seek({2026, "K"}, db::Cursor::Match::Prefix));
    EXPECT_EQ(cursor.row()[entry::period], 3);
    EXPECT_TRUE(cursor.next());
    EXPECT_EQ(cursor.row()[entry::period], 1);
    EXPECT_FALSE(cursor.next());
    EXPECT_THAT(existencePlan(database, tag::by_who, {2026, "K", "000007"}).toStdString(), seeksOnWho);

    // A dossier of a program that gave the shorter tag an index of its own loses it and keeps its rows.
    database.session().use(
        [](db::Engine& engine) { engine.define("CREATE INDEX ix_entry_formerly ON entry (year,kind,who)"); });
    Maintenance maintenance(database);
    EXPECT_TRUE(maintenance.needsUpdate(entry::table));
    maintenance.update();
    EXPECT_FALSE(maintenance.needsUpdate(entry::table));
    EXPECT_FALSE(ownIndexes(database, "entry").contains("ix_entry_formerly"));
    EXPECT_EQ(database.count(Query(entry::table)), 4);
    // The seek still works on three keys, now that the shorter index is gone.
    EXPECT_THAT(existencePlan(database, tag::by_who, {2026, "K", "000007"}).toStdString(), seeksOnWho);
}

using Upkeep = ShopTest;

TEST_F(Upkeep, PackForgetsDeletedRowsAndLeavesASoundTable)
{
    addItem("A", "1");
    // Removed at once, which leaves one deleted row for pack() to clear away.
    database.remove(addItem("A", "2"));
    Maintenance maintenance(database);
    maintenance.repair(item::table);
    maintenance.repair();
    maintenance.pack();

    EXPECT_EQ(maintenance.check(item::table), QStringList());
    // False because the row is forgotten altogether, and no longer known as a deleted one.
    EXPECT_FALSE(database.isDeleted(item::tag::key, {"A", "2"}));
    EXPECT_EQ(database.count(Query(item::table)), 1);
}

TEST_F(Upkeep, CheckFindsADamagedFile)
{
    if (onPostgres())
        GTEST_SKIP() << "the server's files are its own";
    // Enough rows to spread the table over many pages of the file.
    database.insertAll(std::vector<Row>(5000, Row(label::table).set(label::amount, 1)));
    // Closes the fixture's connection before the file is changed behind the engine's back.
    connection.reset();
    QFile file(shop.location().address);
    // Goes to the last 4096 bytes of the file, of which the first 100 are overwritten.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek(file.size() - 4096));
    file.write(QByteArray(100, '\x7f'));
    file.close();
    // Reads through a new connection, which has nothing of the undamaged file in memory.
    EXPECT_NE(Maintenance(*shop.connect()).check(label::table), QStringList());
}

TEST_F(Upkeep, ACopyKeepsIdsDeletedRowsAndNotes)
{
    QTemporaryDir folder;
    // The source is an SQLite file whatever engine the tests run on, so on PostgreSQL the copy
    // also goes from one engine to the other.
    db::Database source(db::Location::sqlite(folder.filePath("source")), shopCatalogue(), {.create = true});
    Maintenance maintenance(source);
    maintenance.update();
    maintenance.setNote("version", "7");
    // The rows get ids 1, 2 and 3 in this order, which differs from the order of their codes.
    for (const char* code : {"C", "A", "B"})
        source.insert(Row(shelf::table).set(shelf::code, code));
    source.remove(shelf::table, shelf::code == "B");

    maintenance.copyTo(database);
    // Id 2 belongs to A; numbering the rows again by code would have given it to another.
    EXPECT_EQ(database.find(shelf::table, 2).value()[shelf::code], "A");
    EXPECT_TRUE(database.isDeleted(shelf::tag::code, {"B"}));
    EXPECT_EQ(Maintenance(database).note("version"), "7");
    // Numbering goes on after the deleted row with id 3, so its number is not used again.
    EXPECT_EQ(addShelf("D").id(), 4);
    // The target now has rows of its own, and copying over them is refused.
    EXPECT_DB_ERROR(maintenance.copyTo(database), WouldLoseData);
}

} // namespace
} // namespace orbelin::test
