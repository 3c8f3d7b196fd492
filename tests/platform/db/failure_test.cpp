#include "shop.h"
#include "support/data/child_process.h"
#include "support/data/private_server.h"

#include "platform/db/maintenance.h"

#include <QRandomGenerator>
#include <QThread>

#include <csignal>
#include <sys/resource.h>

namespace orbelin::test {
namespace {

using db::Query;
using db::Row;

void book(db::Database& database, const Decimal& amount)
{
    database.insert(Row(label::table).set(label::amount, amount));
}

TEST(Failures, AnEditLockDiesWithItsProcessAndNeverStallsAWrite)
{
    const TestDatabase shop(shopCatalogue());
    Row row(item::table);
    shop.connect()->insert(row);
    ChildProcess editor([&](ChildProcess& self) {
        const auto database = shop.connect();
        if (const db::EditLock lock = database->tryLock(row)) {
            self.ready();
            QThread::sleep(60);
        }
    });
    ASSERT_TRUE(editor.waitUntilReady());

    const auto database = shop.connect();
    EXPECT_FALSE(database->tryLock(row));
    EXPECT_EQ(shop.connect()->update(item::table, {}, {increase(item::stock, -1)}), 1);
    editor.kill();
    // A server needs a moment to see that its client has gone.
    for (int waits = 0; waits < 500 && !database->tryLock(row); ++waits)
        QThread::msleep(10);
    EXPECT_TRUE(database->tryLock(row));
}

TEST(Failures, AKilledWriterLeavesOnlyWholeTransactions)
{
    const TestDatabase shop(shopCatalogue());
    for (int round = 0; round < 12; ++round) {
        ChildProcess writer([&](ChildProcess& self) {
            const auto database = shop.connect();
            for (int bookings = 0; bookings < 100'000; ++bookings) {
                database->transaction([&] {
                    for (const int amount : {7, 5, -12})
                        book(*database, amount);
                });
                if (bookings == 0)
                    self.ready();
            }
        });
        ASSERT_TRUE(writer.waitUntilReady());
        QThread::usleep(QRandomGenerator::global()->bounded(20'000));
    }
    const auto totals = shop.connect()->records(Query(label::table).select({sum(label::amount), db::count()}));
    EXPECT_EQ(totals[0].at(0), 0);
    EXPECT_GE(totals[0].at(1), 36);
}

TEST(Failures, AFullDiskIsReportedAndLosesNothingCommitted)
{
    if (onPostgres())
        GTEST_SKIP() << "the limit on file size does not reach the server";
    const TestDatabase shop(shopCatalogue());
    ChildProcess writer([&](ChildProcess&) {
        const auto database = shop.connect();
        book(*database, 1);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit smallDisk{300'000, 300'000};
        setrlimit(RLIMIT_FSIZE, &smallDisk);
        const auto tooMuch = [&] {
            book(*database, 2);
            database->insert(Row(item::table).set(item::notes, QString(1'000'000, u'x')));
        };
        EXPECT_DB_ERROR(database->transaction(tooMuch), DiskFull);
        book(*database, 4);
    });
    EXPECT_TRUE(writer.wait());
    EXPECT_EQ(shop.connect()->value(Query(label::table).select({sum(label::amount)})), 5);
}

TEST(Failures, AStoppedServerIsReportedAndItsLocksAreTakenAgain)
{
    if (!onPostgres())
        GTEST_SKIP() << "needs a server";
    PrivateServer server;
    db::Database database(server.location(), shopCatalogue(), {.create = true});
    db::Maintenance(database).update();
    book(database, 1);
    db::EditLock kept = database.tryLock("kept");
    db::EditLock taken = database.tryLock("taken");

    const auto interrupted = [&] {
        book(database, 2);
        server.stop();
    };
    EXPECT_DB_ERROR(database.transaction(interrupted), ConnectionLost);
    EXPECT_DB_ERROR(book(database, 4), ConnectionLost);
    EXPECT_DB_ERROR(db::Database(server.location(), shopCatalogue()), CannotOpen);

    server.start();
    db::Database other(server.location(), shopCatalogue());
    const db::EditLock theirs = other.tryLock("taken");
    EXPECT_EQ(database.value(Query(label::table).select({sum(label::amount)})), 1);
    EXPECT_EQ(taken.confirm(), db::EditLock::State::Lost);
    EXPECT_EQ(kept.confirm(), db::EditLock::State::Retaken);
    EXPECT_FALSE(other.tryLock("kept"));
}

} // namespace
} // namespace orbelin::test
