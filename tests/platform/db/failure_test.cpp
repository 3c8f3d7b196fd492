/*
 * Brings the database into trouble on purpose and checks what is left: killed processes, full
 * disks, a growing log and a stopped server. Child processes play the other users, because their
 * locks and open transactions must end with them. Several tests book small amounts and add them up
 * afterwards, so that the total tells which transactions were kept. Some tests apply to one engine
 * and skip on the other.
 */
#include "shop.h"
#include "support/data/child_process.h"
#include "support/data/private_server.h"

#include "platform/db/maintenance.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

#include <csignal>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace orbelin::test {
namespace {

using db::Query;
using db::Row;

// The tests on full disks and a stopped server book 1, 2 and 4, so that each possible total
// belongs to one combination of bookings.
void book(db::Database& database, const Decimal& amount)
{
    database.insert(Row(label::table).set(label::amount, amount));
}

Decimal booked(db::Database& database)
{
    return database.value(Query(label::table).select({sum(label::amount)})).number();
}

/// A text that the server cannot compress.
QString noise()
{
    QString text(100'000, u' ');
    for (QChar& character : text)
        character = QChar(u'a' + QRandomGenerator::global()->bounded(26));
    return text;
}

/// A file system of a few hundred kilobytes, which the server's owner may fill. Only root can make one.
class SmallDisk {
public:
    SmallDisk() : m_folder("/tmp/orbelin-disk.XXXXXX")
    {
        // Without the right to mount this simply fails, and the test can skip itself on
        // isMounted().
        m_mounted = mount("tmpfs", path(), "tmpfs", 0, "size=400k,mode=0700") == 0;
        // The new file system belongs to the user who mounted it and has mode 0700, so the server
        // could not enter it otherwise; -1 leaves the group as it is.
        if (m_mounted && chown(path(), postgresUser(), -1) != 0)
            throw std::runtime_error("cannot hand the small disk over");
    }
    // Detaching works even while files on the disk are still open. It happens before m_folder is
    // destroyed, which then removes the bare folder.
    ~SmallDisk()
    {
        if (m_mounted)
            umount2(path(), MNT_DETACH);
    }

    bool isMounted() const { return m_mounted; }
    QString folder() const { return m_folder.path(); }

private:
    const char* path() const { return m_path.constData(); }
    static uid_t postgresUser()
    {
        const passwd* owner = getpwnam("postgres");
        // Without an account of that name the disk stays with the current user.
        return owner ? owner->pw_uid : geteuid();
    }

    QTemporaryDir m_folder;
    // Made from m_folder and therefore declared after it; as a member it keeps the pointer from
    // path() valid.
    QByteArray m_path = QFile::encodeName(m_folder.path());
    bool m_mounted = false;
};

TEST(Failures, AnEditLockDiesWithItsProcessAndNeverStallsAWrite)
{
    const TestDatabase shop(shopCatalogue());
    Row row(item::table);
    shop.connect()->insert(row);
    ChildProcess editor([&](ChildProcess& self) {
        const auto database = shop.connect();
        // The child reports ready only while it holds the lock, so a failed lock shows up as a
        // child that does not become ready.
        if (const db::EditLock lock = database->tryLock(row)) {
            self.ready();
            QThread::sleep(60);
        }
    });
    ASSERT_TRUE(editor.waitUntilReady());

    const auto database = shop.connect();
    QElapsedTimer refusal;
    refusal.start();
    EXPECT_FALSE(database->tryLock(row));
    EXPECT_LT(refusal.elapsed(), 2000) << "a lock that is taken is refused without waiting";

    // An edit lock keeps off other edit locks, not writes: the stock goes down by one while the
    // editor still holds the row.
    ChildProcess stockKeeper(
        [&](ChildProcess&) { EXPECT_EQ(shop.connect()->update(item::table, {}, {increase(item::stock, -1)}), 1); });
    EXPECT_TRUE(stockKeeper.wait());
    EXPECT_EQ(database->lookup(item::tag::key, {"", ""}, item::stock), -1);
    // The editor gets no chance to release anything, so the lock must end with its connection.
    editor.kill();
    // A server needs a moment to see that its client has gone.
    for (int waits = 0; waits < 500 && !database->tryLock(row); ++waits)
        QThread::msleep(10);
    // A lock won in the loop's condition is a temporary and is released at once, so it is taken
    // again here. The loop waits some five seconds at most.
    EXPECT_TRUE(database->tryLock(row));
}

TEST(Failures, AKilledWriterLeavesOnlyWholeTransactions)
{
    const TestDatabase shop(shopCatalogue());
    for (int round = 0; round < 12; ++round) {
        ChildProcess writer([&](ChildProcess& self) {
            const auto database = shop.connect();
            // Each transaction adds up to zero: 7 + 5 - 12. A part of one would leave 7 or 12 in
            // the total.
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
        // A random wait of less than 20 ms lets each round end at another point of the writer's
        // work.
        QThread::usleep(QRandomGenerator::global()->bounded(20'000));
    }
    const auto totals = shop.connect()->records(Query(label::table).select({sum(label::amount), db::count()}));
    EXPECT_EQ(totals[0].at(0), 0);
    // Each of the 12 rounds waits for at least one committed transaction of three rows, which
    // makes 36.
    EXPECT_GE(totals[0].at(1), 36);
}

TEST(Failures, TheLogIsCopiedIntoTheFileBesideTheWriterAndStaysShort)
{
    if (onPostgres())
        GTEST_SKIP() << "the server keeps its own log";
    const TestDatabase shop(shopCatalogue());
    const auto database = shop.connect();
    const QString file = shop.location().address;
    const QString note = noise();
    // Stores count items in one transaction, each with a note of 100,000 characters, so ten of
    // them make about 1 MB. The codes are numbered on from first to keep the keys apart.
    const auto write = [&](int first, int count) {
        database->transaction([&] {
            for (int each = first; each < first + count; ++each)
                database->insert(Row(item::table).set(item::code, QString::number(each)).set(item::notes, note));
        });
    };

    // Some 10 MB: more than the checkpointer waits for, less than makes the writer copy it himself.
    for (int first = 0; first < 100; first += 10)
        write(first, 10);
    QElapsedTimer waited;
    waited.start();
    // Nothing is written during this wait, so growth of the file to 4 MB has to come from copying
    // the log beside the writer.
    while (QFileInfo(file).size() < (4 << 20) && waited.elapsed() < 10'000)
        QThread::msleep(10);
    EXPECT_GE(QFileInfo(file).size(), 4 << 20) << "nothing was copied without another commit";

    // Some 80 MB more, while nobody reads: the log starts again and never reaches the size it is cut back to.
    constexpr int items = 900;
    // The longest log seen after any of the commits; 80 MB pass through it, so staying under 64 MB
    // means that its space was used again.
    qint64 longest = 0;
    for (int first = 100; first < items; first += 10) {
        write(first, 10);
        longest = std::max(longest, QFileInfo(file + "-wal").size());
    }
    EXPECT_LT(longest, 64 << 20);
    EXPECT_EQ(shop.connect()->count(Query(item::table).where(item::notes == note)), items);
}

TEST(Failures, AFullDiskIsReportedAndLosesNothingCommitted)
{
    if (onPostgres())
        GTEST_SKIP() << "the server's disk is filled in its own test";
    const TestDatabase shop(shopCatalogue());
    // The limit set below holds for a whole process and would hinder the other tests, so a child
    // takes it on.
    ChildProcess writer([&](ChildProcess&) {
        const auto database = shop.connect();
        book(*database, 1);
        // By default this signal ends the process; ignored, it leaves a failed write that the
        // database can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // No file may grow beyond 300,000 bytes, while the note below alone has a million
        // characters.
        const rlimit smallDisk{300'000, 300'000};
        setrlimit(RLIMIT_FSIZE, &smallDisk);
        const auto tooMuch = [&] {
            book(*database, 2);
            database->insert(Row(item::table).set(item::notes, QString(1'000'000, u'x')));
        };
        EXPECT_DB_ERROR(database->transaction(tooMuch), DiskFull);
        // The same connection must work again after the failure.
        book(*database, 4);
    });
    EXPECT_TRUE(writer.wait());
    // 1 + 4: the 2 was booked in the failed transaction and went with it.
    EXPECT_EQ(booked(*shop.connect()), 5);
}

TEST(Failures, AServerWithAFullDiskIsReportedAndLosesNothingCommitted)
{
    if (!onPostgres())
        GTEST_SKIP() << "needs a server";
    // Declared before the server, so it is destroyed after it.
    const SmallDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << "only root can make a small disk";
    PrivateServer server;
    db::Database(server.location(), shopCatalogue(), {.create = true});
    server.execute("CREATE TABLESPACE small LOCATION '" + disk.folder() + "'");
    server.execute("ALTER DATABASE firm SET default_tablespace = small");

    // A setting made by ALTER DATABASE holds for connections opened later, so it takes a new one
    // to create the tables on the small disk.
    db::Database database(server.location(), shopCatalogue());
    db::Maintenance(database).update();
    book(database, 1);
    const auto tooMuch = [&] {
        book(database, 2);
        // Ten notes of 100,000 characters each cannot fit on a disk of 400 kB.
        for (int notes = 0; notes < 10; ++notes)
            database.insert(Row(item::table).set(item::code, QString::number(notes)).set(item::notes, noise()));
    };
    EXPECT_DB_ERROR(database.transaction(tooMuch), DiskFull);
    book(database, 4);
    EXPECT_EQ(booked(database), 5);
}

TEST(Failures, AStoppedServerIsReportedAndItsLocksAreTakenAgain)
{
    if (!onPostgres())
        GTEST_SKIP() << "needs a server";
    // A server of its own, so that stopping it does not disturb other tests.
    PrivateServer server;
    db::Database database(server.location(), shopCatalogue(), {.create = true});
    db::Maintenance(database).update();
    book(database, 1);
    db::EditLock kept = database.tryLock("kept");
    db::EditLock taken = database.tryLock("taken");

    // The server stops before the commit, so the booking of 2 must be gone afterwards.
    const auto interrupted = [&] {
        book(database, 2);
        server.stop();
    };
    EXPECT_DB_ERROR(database.transaction(interrupted), ConnectionLost);
    EXPECT_DB_ERROR(book(database, 4), ConnectionLost);
    EXPECT_DB_ERROR(db::Database(server.location(), shopCatalogue()), CannotOpen);

    server.start();
    db::Database other(server.location(), shopCatalogue());
    // Taken before the first connection is used again; its old locks ended when the server
    // stopped.
    const db::EditLock theirs = other.tryLock("taken");
    // The same database object works again without being made anew, and the first booking alone
    // has survived.
    EXPECT_EQ(booked(database), 1);
    EXPECT_EQ(taken.confirm(), db::EditLock::State::Lost);
    // Nobody took this one in between, so the first connection holds it again and the other is
    // refused.
    EXPECT_EQ(kept.confirm(), db::EditLock::State::Retaken);
    EXPECT_FALSE(other.tryLock("kept"));
}

} // namespace
} // namespace orbelin::test
