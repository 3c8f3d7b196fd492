/*
 * Checks transactions, the writes and reads that are gathered to travel together, and edit locks,
 * mostly with a second connection in the part of another user. Work is handed over as a lambda
 * that may throw, be refused or be run again, and the tests then look at the rows, the rows in
 * memory and the locks that remain. Differences between two readings of activity() count
 * statements and round trips. The expected number of round trips is 0 when the database is not
 * PostgreSQL. Tests with threads use a barrier to bring both sides to the same point first.
 */
#include "shop.h"

#include <atomic>
#include <barrier>
#include <thread>

#include "platform/db/define.h"
#include "platform/db/reads_together.h"

// A table that the shop's database does not hold.
namespace orbelin::test::missing {

// Not part of shopCatalogue(), so a query on it gives the tests below a read that fails.
DB_TABLE(missing, db::Deleted::Kept);
DB_TEXT(code, 3);

} // namespace orbelin::test::missing

namespace orbelin::test {
namespace {

using db::Query;
using db::Row;
using Transactions = ShopTest;

TEST_F(Transactions, RollBackAsAWholeAndLeaveTheRowsReadyForAnotherTry)
{
    // Both rows live outside the transaction, since the second try must start from the state in
    // which the failed one leaves them.
    Row edited = addItem("A", "1", "old");
    Row added(item::table);
    edited.set(item::name, "new");
    QStringList events;
    const auto store = [&](bool fail) {
        database.transaction([&] {
            database.save(edited);
            // A transaction within the other: its end commits nothing by itself, so the new row
            // disappears when the outer one fails.
            database.transaction([&] { database.save(added); });
            database.afterCommit([&] { events << "committed"; });
            database.afterTransaction([&] { events << (database.inTransaction() ? "inside" : "ended"); });
            // Thrown after both saves and after both callbacks are registered, so that there is
            // something of each to undo or to drop.
            if (fail)
                throw std::runtime_error("no");
        });
    };

    EXPECT_THROW(store(true), std::runtime_error);
    EXPECT_EQ(database.count(Query(item::table)), 1);
    // The row was inserted and then rolled back. It must count as new again, or the next save
    // would try to update a row that does not exist.
    EXPECT_FALSE(added.isStored());
    store(false);
    EXPECT_EQ(database.lookup(item::tag::key, {"A", "1"}, item::name), "new");
    EXPECT_TRUE(database.find(item::table, added.id()));
    // The failed run gives "ended" alone; the good one gives "committed" and then "ended". In both
    // the transaction is over by the time the second callback runs.
    EXPECT_EQ(events, QStringList({"ended", "committed", "ended"}));
}

TEST_F(Transactions, DoNotCommitAfterAFailureThatWasSwallowed)
{
    const auto swallowing = [&] {
        addItem("A", "1");
        // The macro catches the error, so the lambda returns normally. The transaction must still
        // report the failure at its end and undo the first item too.
        EXPECT_DB_ERROR(addItem("A", "1"), DuplicateKey);
    };
    EXPECT_DB_ERROR(database.transaction(swallowing), DuplicateKey);
    EXPECT_EQ(database.count(Query(item::table)), 0);
}

TEST_F(Transactions, GoOnAfterAnAttemptThatFailedOrWasRefused)
{
    database.transaction([&] {
        addItem("A", "1");
        // Returning false undoes what the attempt wrote, without an error.
        EXPECT_FALSE(database.attempt([&] { return addItem("A", "2"), false; }));
        // Item 3 was written before the key clash and goes with it. Unlike a failure outside an
        // attempt, this one leaves the transaction usable.
        EXPECT_DB_ERROR(database.attempt([&] { return addItem("A", "3"), addItem("A", "1"), true; }), DuplicateKey);
        EXPECT_TRUE(database.attempt([&] { return addItem("A", "4"), true; }));
    });
    EXPECT_EQ(codesOf(database.rows(Query(item::table))), QStringList({"1", "4"}));
}

TEST_F(Transactions, MakeAnotherWriterGiveUpWhenItsPatienceEnds)
{
    addItem("A", "1");
    // A short patience makes the second user give up after 50 ms instead of waiting for a
    // transaction that cannot end before this call returns.
    const auto other = shop.connect({.patience = std::chrono::milliseconds(50)});
    database.transaction([&] {
        database.findForUpdate(item::tag::key, {"A", "1"});
        EXPECT_DB_ERROR(other->update(item::table, {}, {increase(item::stock, 1)}), Busy);
        // The held row blocks the writer but not a reader.
        EXPECT_TRUE(other->exists(item::tag::key, {"A", "1"}));
    });
}

TEST_F(Transactions, RunAgainAfterADeadlock)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite has one writer at a time";
    addItem("A", "1");
    addItem("A", "2");
    // Each thread waits here until both have updated their first row. Without it one could finish
    // before the other starts, and there would be no deadlock.
    std::barrier bothHoldARow(2);
    std::atomic<qint64> retries = 0;
    const auto move = [&](const char* first, const char* second) {
        // Each thread has connections of its own. The watcher is a second user, who sees whether
        // the edit lock is still held.
        const auto own = shop.connect();
        const auto watcher = shop.connect();
        const QString job = QString("move ") + first;
        std::vector<db::EditLock> locks;
        locks.push_back(own->tryLock(job));
        int tries = 0;
        own->transaction([&] {
            own->update(item::table, item::code == first, {increase(item::stock, 1)});
            // Checked on each try: the rollback of the first must not have freed the lock that was
            // to go with the commit.
            EXPECT_FALSE(watcher->tryLock(job)) << "an edit lock given up with the commit lasts into a try again";
            db::EditLock::releaseWithCommit(locks);
            // On the first try only. The other thread may be done by then, and a second wait would
            // never end.
            if (++tries == 1)
                bothHoldARow.arrive_and_wait();
            // The row that the other thread holds, so each now waits for the other.
            own->update(item::table, item::code == second, {increase(item::stock, 1)});
        });
        retries += own->activity().retries;
        // Time is counted for tries again exactly when there was one.
        EXPECT_EQ(own->activity().retryTime > std::chrono::microseconds(), tries > 1);
        EXPECT_TRUE(watcher->tryLock(job));
    };
    // The two runs take the same rows in opposite order.
    std::thread other(move, "1", "2");
    move("2", "1");
    // Both must be done before the rows and the number of retries are read.
    other.join();
    // Each run adds 1 to both rows. More than 2 would mean that an undone try had left its
    // increase behind.
    EXPECT_EQ(database.count(Query(item::table).where(item::stock == 2)), 2);
    // One of the two runs again; on a busy server its new try can take the freed row before the other one does and
    // meet it once more, so a second try again is no fault.
    EXPECT_GE(retries, 1) << "one of the two ran again";
}

TEST_F(Transactions, CountWhatTheyDoAndTheTimeSpentWaitingForOthers)
{
    using namespace std::chrono_literals;
    const Row row = addItem("A", "1");
    const auto other = shop.connect();
    // The same statement is used for every measured update below, so its preparation stays out of
    // the count.
    database.update(item::table, item::code == "1", {increase(item::stock, 1)}); // prepared once
    const db::Activity start = database.activity();
    database.transaction([&] {
        database.update(item::table, item::code == "1", {increase(item::stock, 1)});
        database.update(item::table, item::code == "1", {increase(item::stock, 1)});
    });
    database.update(item::table, item::code == "1", {increase(item::stock, 1)});
    // A transaction and an attempt without statements. They add nothing to the figures below.
    database.transaction([] {});
    EXPECT_TRUE(database.attempt([] { return true; }));
    const db::Activity done = database.activity() - start;
    EXPECT_EQ(done.statements, 5) << "begin, two updates, commit, one update by itself; empty ones send nothing";
    EXPECT_EQ(done.commits, 2);
    // On PostgreSQL: begin with the first update, the second update, the commit, and the update by
    // itself.
    EXPECT_EQ(done.roundTrips, onPostgres() ? 4 : 0) << "the begin travels with the first update";
    EXPECT_LT(done.lockWait, 50ms) << "nothing to wait for, but a busy machine";

    // The other user's update waits until this transaction, which sleeps while it holds the row, has ended.
    other->update(item::table, item::code == "1", {increase(item::stock, 1)}); // its fastest run, for comparison
    const db::Activity before = other->activity();
    {
        // Held for this block only, so that the refusal is counted once and the row is free for
        // what follows.
        const db::EditLock held = other->tryLock(row);
        EXPECT_FALSE(database.tryLock(row));
    }
    std::barrier holding(2);
    std::thread waiting([&] {
        // The update starts only after the main thread has changed the row in its open
        // transaction, so it is sure to have something to wait for.
        holding.arrive_and_wait();
        other->update(item::table, item::code == "1", {increase(item::stock, 1)});
    });
    database.transaction([&] {
        database.update(item::table, item::code == "1", {increase(item::stock, 1)});
        holding.arrive_and_wait();
        // Sleeps with the row held. The bounds below are wide, since the other thread may start
        // late: at least 150 ms of the 300.
        std::this_thread::sleep_for(300ms);
    });
    // The figures of the other connection are read only when its thread is done with it.
    waiting.join();
    const db::Activity waited = other->activity() - before;
    EXPECT_GE(waited.lockWait, 150ms);
    EXPECT_LT(waited.lockWait, 5s);
    EXPECT_EQ(database.activity().editLocksRefused - start.editLocksRefused, 1);
    // One update before the count, three within it, one by the other user for comparison, and one
    // from each side of the wait: 1 + 3 + 1 + 2 = 7.
    EXPECT_EQ(database.lookup(item::tag::key, {"A", "1"}, item::stock), 7);
}

TEST_F(Transactions, ReadTogetherInOneExchangeAndFailAsAWhole)
{
    using db::Record;
    addItem("A", "1", "one", 5);
    addItem("A", "2", "two", 7);
    addItem("B", "3", "three");
    const auto codes = [](const std::vector<Record>& records) {
        QStringList codes;
        for (const Record& record : records)
            codes << record[item::group] + record[item::code];
        return codes;
    };
    const Query ofGroup = Query(item::table).where(item::group == "A").orderBy(item::tag::key);
    // The same query stands first and last, and the third finds nothing. The results must keep the
    // order of this list, the empty one included.
    const std::vector<Query> reads{ofGroup, Query(item::table).where(item::code == "1").orderBy(item::tag::key),
                                   Query(item::table).where(item::group == "C"), ofGroup};

    // New statements and the same one twice; inside a transaction the begin goes with them, and they see its writes.
    const db::Activity start = database.activity();
    const std::vector<std::vector<Record>> found = database.transaction([&] {
        // Moves item 3 into group A. The reads can find "A3" only if they see this write, which is
        // not yet committed.
        database.update(item::table, item::tag::key.matches({"B", "3"}), {db::assign(item::group, "A")});
        return database.recordsTogether(reads);
    });
    const db::Activity done = database.activity() - start;
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(codes(found[0]), QStringList({"A1", "A2", "A3"}));
    EXPECT_EQ(codes(found[1]), QStringList({"A1"}));
    EXPECT_TRUE(found[2].empty());
    EXPECT_EQ(codes(found[3]), codes(found[0]));
    EXPECT_EQ(found[0][1][item::price], 7);
    EXPECT_EQ(done.statements, 7) << "begin, the update, four reads, commit";
    // Begin with the update, the four reads as one, and the commit.
    EXPECT_EQ(done.roundTrips, onPostgres() ? 3 : 0);

    // A read that fails spoils the transaction: its write is undone, and the connection goes on.
    const Query broken = Query(missing::table).select({missing::code});
    const auto failing = [&] {
        database.update(item::table, {}, {increase(item::stock, 1)});
        // The failing read stands in the middle, with one before it and one after it.
        database.recordsTogether(std::vector<Query>{ofGroup, broken, ofGroup});
    };
    EXPECT_THROW(database.transaction(failing), db::Error);
    // The increase came before the reads and had succeeded by itself, but it must be gone.
    EXPECT_EQ(database.count(Query(item::table).where(item::stock != 0)), 0);
    // The same connection must work again after the failure. Item 3 stays in group A, since its
    // move was committed earlier.
    EXPECT_EQ(codes(database.recordsTogether(reads).at(0)), QStringList({"A1", "A2", "A3"}));
    EXPECT_TRUE(database.recordsTogether({}).empty());
}

TEST_F(Transactions, SendWritesThatWaitWithTheNextStatementOrTheCommit)
{
    addItem("A", "1", "one", 5);
    // Makes a row of group B without storing it, so that each case can choose how it is written.
    const auto item = [](const QString& code) {
        return Row(item::table).set(item::group, "B").set(item::code, code).set(item::name, "new " + code);
    };
    const auto stockOf = [&](const QString& code) { return database.lookup(item::tag::key, {"A", code}, item::stock); };

    // The begin and two writes go with the read that needs them; the last write goes with the commit.
    const db::Activity start = database.activity();
    const qint64 seen = database.transaction([&] {
        database.updateLater(item::table, item::code == "1", {increase(item::stock, 2)});
        database.insertAllLater(std::vector<Row>{item("1"), item("2")});
        // Finds the one item whose stock became 2 and the two new ones of group B, so 3 proves
        // that the waiting writes arrived before the count.
        const qint64 count = database.count(Query(item::table).where(item::stock == 2 || item::group == "B"));
        // No statement follows this one, so the commit has to take it along.
        database.insertLater(item("3"));
        return count;
    });
    const db::Activity done = database.activity() - start;
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(codesOf(database.rows(Query(item::table).where(item::group == "B").orderBy(item::tag::key))),
              QStringList({"1", "2", "3"}));
    EXPECT_EQ(done.statements, 6) << "begin, the update, an insert, the count, an insert, commit";
    // Begin, update, insert and count in one exchange; the last insert and the commit in the
    // other. The two rows of insertAllLater are one statement.
    EXPECT_EQ(done.roundTrips, onPostgres() ? 2 : 0);
    EXPECT_EQ(done.commits, 1);

    // A failing write in the middle of those that wait is thrown where they travel, by the next statement or the
    // commit, and undoes the whole transaction; what waited after it is never written.
    for (const bool readAfter : {true, false}) {
        SCOPED_TRACE(readAfter ? "thrown by a read" : "thrown by the commit");
        const auto failing = [&] {
            database.updateLater(item::table, item::code == "1", {increase(item::stock, 1)});
            // Item 2 of group B is already there, so this write fails, between two that would
            // succeed by themselves.
            database.insertLater(item("2"));
            database.updateLater(item::table, item::code == "1", {increase(item::stock, 10)});
            // The read makes the writes travel before the commit. Without it the error comes from
            // the commit itself.
            if (readAfter)
                database.count(Query(item::table));
        };
        EXPECT_DB_ERROR(database.transaction(failing), DuplicateKey);
        // Neither the 1 before the failing insert nor the 10 after it may show.
        EXPECT_EQ(stockOf("1"), 2);
    }

    // A transaction given up drops its writes that wait, and the next one does not take them along.
    EXPECT_THROW(database.transaction([&] {
        database.insertLater(item("4"));
        throw std::runtime_error("given up");
    }),
                 std::runtime_error);
    database.transaction([&] { database.updateLater(item::table, item::code == "1", {increase(item::stock, 1)}); });
    // 2 and the 1 of this transaction. The insert of item 4 must not have come along with it.
    EXPECT_EQ(stockOf("1"), 3);
    EXPECT_FALSE(database.exists(item::tag::key, {"B", "4"}));

    // Those of a refused attempt are undone with it, the ones before it stay; outside a transaction they run at once.
    database.transaction([&] {
        database.insertLater(item("5"));
        EXPECT_FALSE(database.attempt([&] {
            // Still waiting when the attempt is refused. It is dropped, while item 5, which waited
            // before the attempt began, is written.
            database.insertLater(item("6"));
            return false;
        }));
    });
    EXPECT_TRUE(database.exists(item::tag::key, {"B", "5"}));
    EXPECT_FALSE(database.exists(item::tag::key, {"B", "6"}));
    database.updateLater(item::table, item::code == "1", {increase(item::stock, 1)});
    // Read through a new connection, which shows that the write is already committed and not just
    // waiting on the first.
    EXPECT_EQ(shop.connect()->lookup(item::tag::key, {"A", "1"}, item::stock), 4);
}

TEST_F(Transactions, CheckWhatTheWritesThatWaitWroteBeforeTheCommit)
{
    Row kept = addItem("A", "1", "one", 5);
    addShelf("S1");
    const Query ofGroup = Query(item::table).where(item::group == "A").orderBy(item::tag::key);
    // The row is a local that is gone when this returns, while the write may travel later. What
    // waits therefore cannot lean on the caller's row.
    const auto later = [&](const QString& code) {
        Row row(item::table);
        database.insertLater(row.set(item::group, "A").set(item::code, code));
    };

    // A changed row and a new one go with the read that follows them; one whose name the server looks up goes with
    // the commit.
    const db::Activity start = database.activity();
    const QStringList seen = database.transaction([&] {
        kept.set(item::name, "kept");
        // Waits as well. The read of the group is what sends it, together with the insert of item
        // 2.
        database.saveLater(kept);
        later("2");
        const QStringList codes = codesOf(database.rows(ofGroup));
        Row named(item::table);
        // The name comes from a subquery that the server works out when the insert arrives. The
        // one shelf has code S1, so that becomes the name.
        database.insertLater(named.set(item::group, "A").set(item::code, "3"),
                             {db::assign(item::name, scalar(Query(shelf::table).select({shelf::code})))});
        return codes;
    });
    const db::Activity done = database.activity() - start;
    EXPECT_EQ(seen, QStringList({"1", "2"}));
    EXPECT_EQ(database.lookup(item::tag::key, {"A", "1"}, item::name), "kept");
    EXPECT_EQ(database.lookup(item::tag::key, {"A", "3"}, item::name), "S1");
    // Once committed, the row in memory matches the stored one again.
    EXPECT_FALSE(kept.isChanged());
    EXPECT_EQ(done.statements, 6) << "begin, three writes, the read, commit";
    // Begin, two writes and the read go first, then the third write with the commit.
    EXPECT_EQ(done.roundTrips, onPostgres() ? 2 : 0);

    // Outside a transaction each is written at once; a row that is gone is a conflict, there as inside one.
    Row named(item::table);
    database.insertLater(named.set(item::group, "A").set(item::code, "4"),
                         {db::assign(item::name, scalar(Query(shelf::table).select({shelf::code})))});
    EXPECT_EQ(database.lookup(item::tag::key, {"A", "4"}, item::name), "S1");
    Row gone = addItem("B", "1");
    addItem("C", "1"); // so that a new row does not take the id of the one that is gone
    database.discard(item::table, item::group == "B");
    // The row in memory still believes that it is stored, so a save becomes an update that finds
    // no row.
    gone.set(item::name, "gone");
    EXPECT_DB_ERROR(database.saveLater(gone), Conflict);

    // The row that is gone, or a key that is taken, at the read that follows, at the commit or inside an attempt that
    // holds, undoes the whole transaction before it commits; the row keeps its change for another try.
    const std::vector<std::pair<std::function<void()>, db::Error::Kind>> failures{
        {[&] { database.saveLater(gone), database.count(ofGroup); }, db::Error::Conflict},
        {[&] { database.saveLater(gone); }, db::Error::Conflict},
        {[&] { database.attempt([&] { return database.saveLater(gone), true; }); }, db::Error::Conflict},
        {[&] { later("1"), database.count(ofGroup); }, db::Error::DuplicateKey},
        {[&] { later("1"); }, db::Error::DuplicateKey},
    };
    for (size_t at = 0; at < failures.size(); ++at) {
        SCOPED_TRACE(at);
        const auto& [last, kind] = failures[at];
        try {
            // Three writes go before the failing step: an increase sent at once, a changed row and
            // a new one that wait. The checks after the catch look for a trace of each.
            database.transaction([&] {
                database.update(item::table, {}, {increase(item::stock, 1)});
                kept.set(item::name, "again");
                database.saveLater(kept);
                later("5");
                last();
            });
            // Reached only if the transaction commits, which none of the cases may do.
            ADD_FAILURE() << "no failure";
        } catch (const db::Error& error) {
            EXPECT_EQ(error.kind(), kind) << error.what();
        }
        EXPECT_EQ(database.count(Query(item::table).where(item::stock != 0)), 0);
        EXPECT_FALSE(database.exists(item::tag::key, {"A", "5"}));
        EXPECT_EQ(database.lookup(item::tag::key, {"A", "1"}, item::name), "kept");
        // The rollback must leave the change marked as not written, or a later save would skip it.
        EXPECT_TRUE(kept.isChanged());
        EXPECT_EQ(gone.value(item::name), "gone");
        EXPECT_TRUE(gone.isChanged());
    }

    // What waits in an attempt that is refused or fails is dropped with it, and the transaction goes on; what waits
    // in one that holds goes with the transaction.
    database.transaction([&] {
        later("6");
        // Item 7 never leaves the queue for good: the attempt is refused and its waiting write
        // with it.
        EXPECT_FALSE(database.attempt([&] { return later("7"), false; }));
        // Key A, 1 is taken. The error must come out of the attempt itself, not at the commit,
        // where it would undo item 6 as well.
        EXPECT_DB_ERROR(database.attempt([&] { return later("8"), later("1"), true; }), DuplicateKey);
        // Item 8 is tried once more. Had the first one stayed, this would meet a taken key instead
        // of the conflict.
        EXPECT_DB_ERROR(database.attempt([&] { return later("8"), database.saveLater(gone), true; }), Conflict);
        EXPECT_TRUE(database.attempt([&] { return later("9"), true; }));
    });
    // Item 4 was inserted earlier, outside a transaction. Of the last transaction only 6 and 9
    // remain.
    EXPECT_EQ(codesOf(database.rows(ofGroup)), QStringList({"1", "2", "3", "4", "6", "9"}));
}

TEST_F(Transactions, InsertOnlyWhereTheServerFindsTheConditionHolds)
{
    addItem("A", "1");
    // Inserts the code only if group A has no code from lowest upwards. The condition goes along
    // with the insert, so there is no separate read to compare first.
    const auto insertAbove = [&](const QString& code, const QString& lowest) {
        Row row(item::table);
        row.set(item::group, "A").set(item::code, code);
        return database.transaction([&] {
            return database.insertIfAbsent(
                row, !exists(Query(item::table).where(item::group == "A" && item::code >= lowest)));
        });
    };
    EXPECT_FALSE(insertAbove("0", "0"));
    // Item 1 itself meets the condition in the subquery, so the answer is a plain false and not a
    // DuplicateKey error.
    EXPECT_FALSE(insertAbove("1", "1")) << "the condition fails before the key is taken";
    // No code from 2 upwards exists yet, so 3 goes in. That row then stops the insert of 2 below,
    // although key 2 is free.
    EXPECT_TRUE(insertAbove("3", "2"));
    EXPECT_FALSE(insertAbove("2", "2"));
    EXPECT_EQ(codesOf(database.rows(Query(item::table).orderBy(item::tag::key))), QStringList({"1", "3"}));
}

TEST_F(Transactions, GiveUpEditLocksWithTheCommit)
{
    const Row first = addItem("A", "1");
    const Row second = addItem("A", "2");
    const auto other = shop.connect();
    // Fills a new list each time, because giving the locks up empties the old one.
    const auto lockBoth = [&] {
        std::vector<db::EditLock> locks;
        for (const Row* row : {&first, &second})
            locks.push_back(database.tryLock(*row));
        return locks;
    };
    // Tells whether the other user can lock both rows. Its own locks end with the list on return,
    // so a later call finds the rows free again.
    const auto othersMayLock = [&] {
        std::vector<db::EditLock> locks;
        for (const Row* row : {&first, &second})
            if (db::EditLock lock = other->tryLock(*row))
                locks.push_back(std::move(lock));
        return locks.size() == 2;
    };

    // The begin, a write that waits, the commit and the locks given up: one exchange.
    std::vector<db::EditLock> locks = lockBoth();
    const db::Activity start = database.activity();
    database.transaction([&] {
        database.updateLater(item::table, item::code == "1", {increase(item::stock, 1)});
        db::EditLock::releaseWithCommit(locks);
        // The list is empty at once, but the locks pass to the transaction and stay in force until
        // its commit.
        EXPECT_TRUE(locks.empty());
        EXPECT_FALSE(other->tryLock(first)) << "held until the commit";
        EXPECT_FALSE(database.tryLock(first)) << "also for another form of this program";
    });
    EXPECT_EQ((database.activity() - start).roundTrips, onPostgres() ? 1 : 0);
    EXPECT_TRUE(othersMayLock());

    // When the commit fails, or the transaction does, they are given up after it; outside one at once.
    for (const bool atCommit : {true, false}) {
        SCOPED_TRACE(atCommit ? "a write fails with the commit" : "the work fails");
        locks = lockBoth();
        EXPECT_THROW(database.transaction([&] {
            // A read first, so that the transaction has begun on the server before the locks are
            // handed to it.
            database.count(Query(item::table));
            db::EditLock::releaseWithCommit(locks);
            if (!atCommit)
                throw std::runtime_error("given up");
            // The key is taken, and the write waits, so the error appears only when the commit
            // sends it. In the other case this line is not reached.
            database.insertLater(Row(item::table).set(item::group, "A").set(item::code, "1"));
        }),
                     std::exception);
        EXPECT_TRUE(othersMayLock());
    }
    // No transaction is open here, so there is no commit to wait for.
    locks = lockBoth();
    db::EditLock::releaseWithCommit(locks);
    EXPECT_TRUE(othersMayLock());
}

TEST_F(Transactions, GatherReadsFromTheirOwnPlacesAndSendThemAtOnce)
{
    using db::Record;
    addItem("A", "1", "one", 5);
    addItem("A", "2", "two", 7);
    const Query ofGroup = Query(item::table).where(item::group == "A").orderBy(item::tag::key);
    const Query none = Query(item::table).where(item::group == "C");

    // Records, whole rows, and the first rows of queries in turn, each where its code asked for it.
    db::ReadsTogether reads(database);
    // The reads return references that are filled by run() and looked at after it. They must stay
    // good while more reads are added.
    const std::vector<Record>& records = reads.records(Query(ofGroup).select({item::code}));
    // The queries are taken in order until one finds something: none has no rows, so the first row
    // of ofGroup is the answer.
    const std::vector<Row>& firstOfEither = reads.rows({none, ofGroup}, 1);
    const std::vector<Row>& all = reads.rows(ofGroup);
    // No queries at all: the result stays empty and no statement is sent for it.
    const std::vector<Row>& nothing = reads.rows({}, 1);
    db::Activity start = database.activity();
    reads.run();
    db::Activity done = database.activity() - start;
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1][item::code], "2");
    EXPECT_EQ(codesOf(firstOfEither), QStringList({"1"}));
    EXPECT_EQ(codesOf(all), QStringList({"1", "2"}));
    EXPECT_EQ(all[1][item::price], 7);
    EXPECT_TRUE(all[1].isStored());
    EXPECT_TRUE(nothing.empty());
    // The records, the two alternatives together, and the whole rows.
    EXPECT_EQ(done.statements, 3);
    EXPECT_EQ(done.roundTrips, onPostgres() ? 1 : 0);

    // A second round sends only what was gathered since; one read by itself goes as it would alone.
    const std::vector<Row>& again = reads.rows(Query(ofGroup).limit(1));
    start = database.activity();
    reads.run();
    done = database.activity() - start;
    EXPECT_EQ(codesOf(again), QStringList({"1"}));
    EXPECT_EQ(done.statements, 1);
    EXPECT_EQ(done.roundTrips, onPostgres() ? 1 : 0);
    start = database.activity();
    // Nothing was gathered since the last round, so this sends nothing.
    reads.run();
    EXPECT_EQ(database.activity().statements, start.statements);

    // A read that fails in the middle is thrown, and spoils the transaction that it is part of.
    const auto failing = [&] {
        // A write that succeeds before the reads fail, to show that the rollback covers it.
        database.update(item::table, {}, {increase(item::stock, 1)});
        db::ReadsTogether broken(database);
        broken.rows(ofGroup);
        broken.records(Query(missing::table).select({missing::code}));
        broken.rows(ofGroup);
        broken.run();
    };
    EXPECT_THROW(database.transaction(failing), db::Error);
    EXPECT_EQ(database.count(Query(item::table).where(item::stock != 0)), 0);
    // A new collection on the same connection must work after the failure.
    db::ReadsTogether after(database);
    const std::vector<Row>& found = after.rows(ofGroup);
    after.run();
    EXPECT_EQ(codesOf(found), QStringList({"1", "2"}));
}

TEST_F(Transactions, HoldEditLocksUntilTheyEnd)
{
    const Row row = addItem("A", "1");
    const auto other = shop.connect();
    database.transaction([&] {
        db::EditLock lock = database.tryLock(row);
        EXPECT_TRUE(lock);
        EXPECT_FALSE(database.tryLock(row)) << "another form of the same program";
        lock.release();
        // Released by its holder, but the transaction is still open, so another user is refused.
        EXPECT_FALSE(other->tryLock(row));
        // The same connection can take the row again, since its own holder has given it up.
        EXPECT_TRUE(database.tryLock(row));
    });
    EXPECT_TRUE(other->tryLock(row));
}

TEST_F(Transactions, TakeEditLocksTogetherInOneExchange)
{
    const Row first = addItem("A", "1");
    const Row second = addItem("A", "2");
    const Row third = addItem("A", "3");
    const Row fourth = addItem("A", "4");
    const auto other = shop.connect();
    // Sets up the two kinds of refusal: the second row is held by another user, the fourth by
    // another lock of this same connection.
    const db::EditLock elsewhere = other->tryLock(second);
    const db::EditLock ownForm = database.tryLock(fourth);
    const db::Activity before = database.activity();
    // The answer has one entry for each row asked, in the same order, and an empty lock where it
    // was refused. The first row is asked twice, and only the first request gets it.
    std::vector<db::EditLock> locks =
        database.tryLock(std::vector<const Row*>{&first, &second, &third, &first, &fourth});
    const db::Activity after = database.activity() - before;
    ASSERT_EQ(locks.size(), 5U);
    std::vector<bool> granted;
    for (const db::EditLock& lock : locks)
        granted.push_back(static_cast<bool>(lock));
    EXPECT_EQ(granted, (std::vector<bool>{true, false, true, false, false}))
        << "one that someone else holds, one asked twice, one that another form of this program holds";
    EXPECT_EQ(after.roundTrips, onPostgres() ? 1 : 0);
    // The second row, the repeated first and the fourth.
    EXPECT_EQ(after.editLocksRefused, 3);
    // The rows that were granted are really held against the other user for as long as the list
    // lives.
    EXPECT_FALSE(other->tryLock(first) || other->tryLock(third));
}

TEST_F(Transactions, GiveUpEditLocksTogetherInOneExchange)
{
    const Row first = addItem("A", "1");
    const Row second = addItem("A", "2");
    const auto other = shop.connect();
    std::vector<db::EditLock> locks;
    const auto lockBoth = [&] {
        locks.push_back(database.tryLock(first));
        locks.push_back(database.tryLock(second));
        // Looks at the first two places, so the list must be empty before each call. Releasing the
        // locks takes care of that.
        ASSERT_TRUE(locks[0] && locks[1]);
    };
    lockBoth();
    const qint64 trips = database.activity().roundTrips;
    db::EditLock::release(locks);
    EXPECT_TRUE(locks.empty());
    EXPECT_EQ(database.activity().roundTrips - trips, onPostgres() ? 1 : 0);
    EXPECT_TRUE(other->tryLock(first) && other->tryLock(second));

    // Inside a transaction they last until it ends.
    lockBoth();
    database.transaction([&] {
        db::EditLock::release(locks);
        // The list has been released, but inside a transaction the server keeps the locks until
        // the end.
        EXPECT_FALSE(other->tryLock(first));
    });
    EXPECT_TRUE(other->tryLock(first) && other->tryLock(second));
}

TEST_F(Transactions, ExclusiveUseNeedsAndKeepsTheOthersOut)
{
    // A second connection is enough to refuse exclusive use. Closing it is what lets the next try
    // succeed.
    auto other = shop.connect();
    EXPECT_FALSE(database.tryExclusiveUse());
    other.reset();
    ASSERT_TRUE(database.tryExclusiveUse());
    // While exclusive use lasts, a new connection is refused at once with an error of its own
    // kind.
    EXPECT_DB_ERROR(shop.connect(), InUse);
    database.endExclusiveUse();
    EXPECT_NO_THROW(shop.connect());
}

} // namespace
} // namespace orbelin::test
