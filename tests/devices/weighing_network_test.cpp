/*
 * Checks how weights, statuses, coils and commands pass between a weighing server and its clients,
 * either through files in a shared folder or through database tables. One fixture plays both roles
 * by switching the network type in ctx, and two tests run the server as a separate process that
 * can be killed. In file mode a record is a text file with an .ok marker beside it, and a client
 * goes by the markers. In table mode a change updates a row and renews a small status file.
 */
#include "core/appl.h"
#include "core/sysvar.h"
#include "devices/weighbridge.h"
#include "devices/weighing_client.h"
#include "platform/db/database.h"
#include "schema/weeg_commando.h"
#include "schema/weeg_register.h"
#include "schema/weegserver.h"
#include "simulated_indicator.h"
#include "support/firm/firm.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

// A missing or unreadable file gives an empty string, the same as an empty file, so tests that
// need the difference check that the file exists.
QString content(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// A failed assertion here ends only this function; the calling test is marked as failed but runs
// on.
void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class WeighingNetworkTest : public EmptyFirmTest {
protected:
    WeighingNetworkTest()
    {
        // All paths point into a temporary folder of this test, so that no other server's files or
        // markers are met.
        ctx.sysvar.__weegnetwerk_weegbestand_path = shared.path();
        ctx.appl.file_weeg_register_status = shared.filePath("register.sts");
        ctx.appl.file_weeg_gewicht_status = shared.filePath("gewicht.sts");
        ctx.appl.file_weeg_commando_status = shared.filePath("commando.sts");
    }
    // Type 2 is the server and type 3 the client. The flag chooses the way: true for files in the
    // shared folder, false for the tables.
    void server(bool files)
    {
        ctx.sysvar.__weegnetwerk_type = 2;
        ctx.sysvar.weegnetwerk_weegbestand = files;
    }
    void client(bool files)
    {
        ctx.sysvar.__weegnetwerk_type = 3;
        ctx.sysvar.weegnetwerk_weegbestand = files;
    }
    // Sorted by name, so the lowest version comes first. More than one entry means that an old
    // marker stayed behind.
    QStringList markers(int address) const
    {
        return QDir(shared.path()).entryList({QString("weegserver_%1_v*.ok").arg(address)}, QDir::Files, QDir::Name);
    }
    QString file(const QString& name) const { return shared.filePath(name); }
    struct Read {
        bool result;
        Decimal weight;
        QString status;
        bool online;
    };
    Read read(int address)
    {
        // The start values are ones that no test expects from a finished read, so "untouched" in
        // the status shows that readweight returned without setting it.
        Read r{false, -1, "untouched", true};
        r.result = net.readweight(address, r.weight, r.status, r.online);
        return r;
    }

    QTemporaryDir shared;
    TestHost host;
    Weighbridge bridge{ctx, host};
    KivGseCom& gse = bridge.GSE;
    KivWeegNetwerk& net = bridge.Network;
};

TEST_F(WeighingNetworkTest, VersionsTakeTurnsOnOneCounterAndEachAddressKeepsOneMarker)
{
    server(true);
    // The counter is shared by all addresses and is raised before use, so the first write gets
    // version 2. The five writes here get 2, 3, 4, 5 and 1.
    net.writeweight(1, Decimal::fromUnits(126, 1));
    EXPECT_THAT(markers(1), testing::ElementsAre("weegserver_1_v2.ok"));
    EXPECT_EQ(content(file("weegserver_1_v2.ok")), "ok");
    // The record holds weight, time, status and twenty spaces. The weight is rounded to a whole
    // number, 12.6 to 13 and 12.4 to 12, while the memory keeps 12.6.
    EXPECT_EQ(content(file("weegserver_1_v2.txt")), "13;15/06/2026 10:30:00;U-;" + QString(20, ' '));
    EXPECT_EQ(gse.Weight[1].weight, Decimal::fromUnits(126, 1));
    net.writeweight(2, Decimal::fromUnits(124, 1));
    EXPECT_TRUE(content(file("weegserver_2_v3.txt")).startsWith("12;"));
    net.writeweight(3, -20);
    EXPECT_TRUE(content(file("weegserver_3_v4.txt")).startsWith("-20;"));
    net.writeweight(1, 7);
    net.writeweight(2, 8);
    EXPECT_TRUE(QFile::exists(file("weegserver_2_v1.txt"))) << "the fifth write goes back to version 1";

    // Five addresses share five versions, so each address meets the same version again in every
    // round. After the five writes above, address 1 gets 2 and address 5 gets 1.
    for (int round = 0; round < 7; ++round)
        for (int address = 1; address <= 5; ++address) {
            net.writeweight(address, 100 * round + address);
            for (int other = 1; other <= 5; ++other)
                EXPECT_LE(markers(other).size(), 1) << other;
            ASSERT_EQ(markers(address).size(), 1);
            // The remembered path must follow the marker on disk, as the checks further down
            // derive the record's name from it.
            EXPECT_EQ(net.weegserver_okfile[address], file(markers(address).first()));
        }

    // The status "kg-" without a weight publishes the last weight as stable, and the next weight stays stable.
    gse.Weight[6].weight = 4321;
    net.writestatus(6, "kg-");
    EXPECT_EQ(gse.Weight[6].status, "S");
    // Cutting "ok" off the marker's path and adding "txt" gives the record that belongs to it.
    EXPECT_TRUE(content(net.weegserver_okfile[6].chopped(2) + "txt").startsWith("4321;"));
    net.writeweight(6, 4400);
    EXPECT_TRUE(content(net.weegserver_okfile[6].chopped(2) + "txt").contains(";kg-;"));

    // A shutdown takes the address's marker away, so clients find no record for it.
    net.shutdown(1);
    EXPECT_TRUE(markers(1).isEmpty());
    EXPECT_TRUE(prompt.notices.isEmpty());

    // Without a shared folder nothing is written anywhere.
    ctx.sysvar.__weegnetwerk_weegbestand_path.clear();
    net.writeweight(1, 5);
    EXPECT_TRUE(markers(1).isEmpty());
    EXPECT_EQ(net.sharedFile("weegserver_1_v1.txt"), "");
    // Unlike writeweight, which stays silent without a folder, writestatus reports that its file
    // cannot be made.
    net.writestatus(1, "kg-");
    ASSERT_EQ(prompt.notices.size(), 1);
    EXPECT_EQ(prompt.notices[0], "Write status : bestand kan niet aangemaakt worden :  - Error :          2");
}

TEST_F(WeighingNetworkTest, AMarkerThatAStoppedServerLeftGoesWithTheFirstNewRecord)
{
    // The server stopped without its shutdown after a fifth write, which left version 1 marked.
    put(file("weegserver_1_v1.txt"), "900;14/06/2026 18:00:00;kg-;");
    put(file("weegserver_1_v1.ok"), "ok");
    server(true);
    // This server never wrote version 1 itself, so the marker has to be found on disk. If it
    // stayed, a client would take version 1 as the lowest and read 900 instead of 250.
    net.writeweight(1, 250);
    EXPECT_THAT(markers(1), testing::ElementsAre("weegserver_1_v2.ok"));
    client(true);
    const Read r = read(1);
    EXPECT_TRUE(r.result);
    EXPECT_EQ(r.weight, 250);
    EXPECT_EQ(r.status, "U-");
    EXPECT_TRUE(r.online);
}

TEST_F(WeighingNetworkTest, AClientReadsTheLowestMarkedVersion)
{
    // Neither role is set yet, so the read fails and leaves the status alone. As a client without
    // any marker it also fails, but sets weight 0, an empty status and offline.
    Read r = read(1);
    EXPECT_FALSE(r.result) << "no client";
    EXPECT_EQ(r.status, "untouched");

    client(true);
    r = read(1);
    EXPECT_FALSE(r.result);
    EXPECT_EQ(r.weight, 0);
    EXPECT_EQ(r.status, "");
    EXPECT_FALSE(r.online);

    put(file("weegserver_1_v2.txt"), "1520;15/06/2026 10:29:59;kg-;                    ");
    put(file("weegserver_1_v2.ok"), "ok");
    put(file("weegserver_1_v4.txt"), "1490;15/06/2026 10:29:58;U-;                    ");
    put(file("weegserver_1_v4.ok"), "ok");
    r = read(1);
    EXPECT_TRUE(r.result);
    EXPECT_EQ(r.weight, 1520);
    EXPECT_EQ(r.status, "kg-");

    // Two fields instead of four: the read still returns true, but with weight 0 and offline, and
    // a notice tells of the wrong format.
    put(file("weegserver_2_v3.txt"), "1520;kg-;");
    put(file("weegserver_2_v3.ok"), "ok");
    r = read(2);
    EXPECT_TRUE(r.result);
    EXPECT_EQ(r.weight, 0);
    EXPECT_FALSE(r.online);

    // A record that cannot be opened is tried eleven times.
    ASSERT_TRUE(QDir(shared.path()).mkdir("weegserver_3_v1.txt"));
    put(file("weegserver_3_v1.ok"), "ok");
    int pauses = 0;
    // Replacing the pause counts the retries: eleven tries have ten pauses between them.
    net.pauseBeforeRetry = [&] { ++pauses; };
    r = read(3);
    EXPECT_TRUE(r.result);
    EXPECT_FALSE(r.online);
    EXPECT_EQ(pauses, 10);
    EXPECT_THAT(prompt.notices, testing::ElementsAre("Read Weight : ongeldig formaat",
                                                     "Read Weight : bestand kan niet worden geopend"));

    // A zero request is a file of the client's; on a table-mode client there is none.
    ctx.appl.machine = "WEEG2";
    ctx.appl.user = "ANN";
    // The file carries the machine and the user who asked, and its name carries the address.
    EXPECT_TRUE(net.setzero(4));
    EXPECT_EQ(content(file("weegserver_zero_4.txt")), "WEEG2 ANN");
    client(false);
    EXPECT_FALSE(net.setzero(5));
    EXPECT_FALSE(QFile::exists(file("weegserver_zero_5.txt")));
}

TEST_F(WeighingNetworkTest, TablesChangeOnlyWhatDiffersAndRenewTheStatusFiles)
{
    using namespace weegserver;
    server(false);
    net.writeweight(1, 1200);
    // The status file holds an underscore and nine capitals or digits. Only a new content matters,
    // as the comparisons below use it to tell whether a change was published.
    const QString first = content(file("gewicht.sts"));
    EXPECT_THAT(first.toStdString(), testing::MatchesRegex("_[A-Z0-9]{9}"));
    std::optional<db::Row> row = ctx.db.find(tag::adres, {1});
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[ws_gewicht], 1200);
    EXPECT_TRUE((*row)[ws_online]);

    net.writeweight(1, 1200);
    EXPECT_EQ(content(file("gewicht.sts")), first) << "the same weight is no change";
    net.writestatus(1, "kg-");
    const QString second = content(file("gewicht.sts"));
    EXPECT_NE(second, first);
    EXPECT_EQ(ctx.db.lookup(tag::adres, {1}, ws_status), "kg-");

    // Another program holds the row: this update is skipped.
    TestUser bob(firm, "BOB");
    {
        // The lock lasts until the end of this block. The write of 1300 inside it is lost, not
        // kept for later, so the same weight has to be written again afterwards.
        const db::EditLock held = bob.ctx.db.tryLock(*bob.ctx.db.find(tag::adres, {1}));
        ASSERT_TRUE(held);
        net.writeweight(1, 1300);
        EXPECT_EQ(ctx.db.lookup(tag::adres, {1}, ws_gewicht), 1200);
    }
    net.writeweight(1, 1300);
    EXPECT_EQ(ctx.db.lookup(tag::adres, {1}, ws_gewicht), 1300);

    // The row stays after a shutdown, with weight 0 and offline, so a client does not go on
    // showing the last weight.
    net.shutdown(1);
    EXPECT_FALSE(ctx.db.lookup(tag::adres, {1}, ws_online));
    EXPECT_EQ(ctx.db.lookup(tag::adres, {1}, ws_gewicht), 0);
    const QString third = content(file("gewicht.sts"));
    net.shutdown(7);
    EXPECT_NE(content(file("gewicht.sts")), third) << "renewed without a row";

    net.writeregister(2, 5, 300);
    const QString registers = content(file("register.sts"));
    EXPECT_FALSE(registers.isEmpty());
    // The key is address and register together, and only a different value renews the file: 300
    // again does not, 301 does.
    net.writeregister(2, 5, 300);
    EXPECT_EQ(content(file("register.sts")), registers);
    net.writeregister(2, 5, 301);
    EXPECT_EQ(ctx.db.lookup(weeg_register::tag::adres_register, {2, 5}, weeg_register::wr_waarde_n), 301);

    // Coils go into the row, at most 255 of them.
    gse.decodecoils(3, ":030102010080");
    // The text has one character for each coil, the first coil in front, so get_coil finds coil 1
    // on and coil 2 off further down.
    ASSERT_EQ(ctx.db.lookup(tag::adres, {3}, ws_coils).size(), 255);
    EXPECT_TRUE(ctx.db.lookup(tag::adres, {3}, ws_coils).startsWith("1000000000000000"));

    // A client hands its commands to the server and reads the coils it published.
    client(false);
    // No address is passed along: the command is stored under address 3, the 03 at the start of
    // its text.
    EXPECT_TRUE(gse.setcommand(":0306000A0001", false, true));
    EXPECT_EQ(gse.countcommands(3), 1);
    EXPECT_EQ(ctx.db.lookup(weeg_commando::tag::aanduider, {3}, weeg_commando::wc_commando), ":0306000A0001");
    EXPECT_FALSE(content(file("commando.sts")).isEmpty());
    EXPECT_TRUE(gse.get_coil(3, 1));
    EXPECT_FALSE(gse.get_coil(3, 2));
}

/// The driver program as a weighing server of the same dossier, told what to publish line by line.
class ServerProcess {
public:
    ServerProcess(const QString& dossier, const QStringList& options)
    {
        m_process.setProgram(QCoreApplication::applicationDirPath() + "/orbelin-weighbridge");
        m_process.setArguments(QStringList{"serve", dossier} + options);
        // Errors go to the test's own error output, so the lines read back are answers only.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
    }
    ~ServerProcess()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    /// Sends one command and waits for its "ok".
    bool tell(const QByteArray& line)
    {
        m_process.write(line + "\n");
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            if (m_process.canReadLine())
                return m_process.readLine().trimmed() == "ok";
            m_process.waitForReadyRead(100);
        }
        return false;
    }
    // Ends the process without its shutdown, so what it published last stays behind as if it still
    // ran.
    void killHard()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
};

TEST_F(WeighingNetworkTest, AServerProcessPublishesInTheTablesAndAClientFollowsWithinASecond)
{
    client(false);
    WeighingClient watcher(ctx, gse);
    watcher.start();
    // The server must renew the very status file that the client of this test has in its settings.
    const QStringList options{"--status", file("gewicht.sts")};
    // The wait lasts up to 3000 ms, but only a change seen within 1000 ms counts.
    const auto follows = [&](const Decimal& weight, bool online) {
        QElapsedTimer timer;
        timer.start();
        const bool seen = SimulatedIndicator::waitFor(
            [&] {
                const Read r = read(1);
                return r.weight == weight && r.online == online;
            },
            3000);
        return seen && timer.elapsed() < 1000;
    };
    {
        ServerProcess first(firm.dossier().folder(), options);
        ASSERT_TRUE(first.tell("weight 1 1500"));
        EXPECT_TRUE(follows(1500, true));
        // The row still says 1500 and online after the kill, and the second server has to take it
        // over with 2500.
        first.killHard();
    }
    ServerProcess second(firm.dossier().folder(), options);
    ASSERT_TRUE(second.tell("status 1 kg- 2500"));
    EXPECT_TRUE(follows(2500, true));
    EXPECT_EQ(read(1).status, "kg-");
    ASSERT_TRUE(second.tell("shutdown 1"));
    EXPECT_TRUE(follows(0, false));
}

TEST_F(WeighingNetworkTest, AfterAHardKillTheClientNeverReadsTheOldServersMarker)
{
    client(true);
    const QStringList options{"--files", shared.path()};
    {
        ServerProcess first(firm.dossier().folder(), options);
        // Five writes get versions 2, 3, 4, 5 and 1, so the killed server leaves version 1 marked,
        // the lowest there is.
        for (int n = 1; n <= 5; ++n)
            ASSERT_TRUE(first.tell("weight 1 " + QByteArray::number(100 * n)));
        EXPECT_EQ(read(1).weight, 500);
        first.killHard();
    }
    EXPECT_THAT(markers(1), testing::ElementsAre("weegserver_1_v1.ok"));
    ServerProcess second(firm.dossier().folder(), options);
    // The new process counts from the start again and writes version 2. With the old marker still
    // there, the client would read 500.
    ASSERT_TRUE(second.tell("weight 1 777"));
    EXPECT_EQ(read(1).weight, 777);
    // After 777 in version 2 these six writes get 3, 4, 5, 1, 2 and 3, so the step from version 1
    // back to 2 is tested as well.
    for (int n = 0; n < 6; ++n) {
        ASSERT_TRUE(second.tell("weight 1 " + QByteArray::number(800 + n)));
        EXPECT_EQ(read(1).weight, 800 + n);
    }
    ASSERT_TRUE(second.tell("shutdown 1"));
    const Read r = read(1);
    EXPECT_FALSE(r.result);
    EXPECT_EQ(r.weight, 0);
    EXPECT_FALSE(r.online);
}

} // namespace
} // namespace orbelin::test
