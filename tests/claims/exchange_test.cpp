/*
 * Checks the exchange engine without a screen: its settings check, the lot number it takes from
 * the client's settings file, the marker that keeps a second engine out, and the log line of a
 * calculation request. The fixture gives an engine on an empty test database and a temporary
 * program folder. The engine shares the test's context, so a setting or file changed by a test
 * counts at the next call.
 */
#include "claims/exchange.h"
#include "claims/tested_engine.h"

#include "core/appl.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "schema/dosinf.h"
#include "schema/doslog.h"
#include "schema/dossiers.h"
#include "support/firm/firm.h"

#include <QDir>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

namespace orbelin::claims {
namespace {

class ExchangeTest : public test::EmptyFirmTest {
protected:
    void SetUp() override
    {
        ctx.appl.progdir = home.path();
        ctx.sysvar.infbemiddelaar = "123456789012";
        ctx.sysvar.infpaswoord = "geh31";
        ctx.sysvar.infgoedknr = "A12";
        ctx.sysvar.infstationnr = "0042";
        QDir().mkpath(home.filePath("winformex"));
        // The settings store backslashes as the client's installation gives them.
        ctx.sysvar.infbestand = home.filePath("winformex").replace('/', '\\') + "\\export.txt";
    }

    QString exchangeFile(const QString& name) const { return home.filePath("winformex/" + name); }

    QTemporaryDir home;
    TestedExchange engine{ctx};
};

TEST_F(ExchangeTest, SettingsAreCheckedInOrderAndTheFirstFailureIsTold)
{
    EXPECT_EQ(engine.controleparameters(), "");
    struct Case {
        // A pointer to member lets a row name the setting it spoils, so one loop serves them all.
        QString KivSysvar::*setting;
        QString value;
        QString message;
    };
    // The password is measured without its outer blanks: " abcde " counts five characters and
    // passes, "abcdef" counts six and fails. The station number fails at three and at five
    // characters, while the four of SetUp pass.
    const std::vector<Case> cases = {
        {&KivSysvar::infbemiddelaar, "", "Bemiddelaarsnummer ongeldig"},
        {&KivSysvar::infpaswoord, "", "Paswoord bemiddelaar ongeldig"},
        {&KivSysvar::infpaswoord, "abcdef", "Paswoord bemiddelaar ongeldig"},
        {&KivSysvar::infpaswoord, " abcde ", ""},
        {&KivSysvar::infgoedknr, "1234", "Goedkeuringsnummer ongeldig"},
        {&KivSysvar::infstationnr, "123", "Stationnummer ongeldig"},
        {&KivSysvar::infstationnr, "12345", "Stationnummer ongeldig"},
        {&KivSysvar::infbestand, "  ", "Export bestand ongeldig"},
    };
    for (const Case& c : cases) {
        // Each row starts from valid settings again; a value left spoiled could give its message
        // for a later row.
        KivSysvar saved = ctx.sysvar;
        ctx.sysvar.*c.setting = c.value;
        EXPECT_EQ(engine.controleparameters(), c.message) << c.value.toStdString();
        ctx.sysvar = saved;
    }
    // The first failure wins.
    ctx.sysvar.infgoedknr = "";
    ctx.sysvar.infstationnr = "1";
    // Both settings are wrong now and only the approval number is named, so it is checked before
    // the station number.
    EXPECT_EQ(engine.controleparameters(), "Goedkeuringsnummer ongeldig");
}

TEST_F(ExchangeTest, SequenceNumberComesFromTheClientsLotSection)
{
    EXPECT_EQ(engine.aanpassen_zendingnummer(), 1) << "no client settings yet";

    const QByteArray settings = "NUMBER=7\r\n[GENERAL]\r\nNUMBER=500\r\n[LOT]\r\nNAME=x\r\nNUMBER=41\r\n[OTHER]\r\n";
    writeFile(exchangeFile("winform.ini"), settings);
    EXPECT_EQ(engine.aanpassen_zendingnummer(), 42);
    EXPECT_EQ(readFile(exchangeFile("winform.ini")), settings) << "only read";
    EXPECT_FALSE(QFile::exists(exchangeFile("LOTNUMBR")));

    // The calls above left 41 in the file, so the answer is 42 again; with true it is stored as
    // well. In winform.ini 7 becomes 8 and the lot's 41 becomes 42, while 500 stays.
    EXPECT_EQ(engine.aanpassen_zendingnummer({}, true), 42);
    EXPECT_EQ(readFile(exchangeFile("LOTNUMBR")), "42");
    EXPECT_EQ(readFile(exchangeFile("winform.ini")),
              "NUMBER=8\r\n[GENERAL]\r\nNUMBER=500\r\n[LOT]\r\nNAME=x\r\nNUMBER=42\r\n[OTHER]\r\n")
        << "a number above the first header counts too, one under another section does not";

    writeFile(exchangeFile("winform.ini"), "[LOT]\nNAME=x\n");
    EXPECT_EQ(engine.aanpassen_zendingnummer(), 1) << "a section without a number";
}

TEST_F(ExchangeTest, TheMarkerKeepsASecondProgramOutUntilShutDown)
{
    ASSERT_TRUE(engine.communication_startup());
    const QString marker = home.filePath("Id/Informex.Id");
    EXPECT_EQ(engine.logfile_file, marker);
    EXPECT_TRUE(QString::fromUtf8(readFile(marker)).startsWith("INFORMEX STARTUP  - "));

    TestedExchange other(ctx);
    EXPECT_FALSE(other.communication_startup()) << "another engine of this process";
    // Another program instance tries the same file.
    const pid_t instance = fork();
    // The child leaves through _exit, so it runs none of the parent's test teardown and removes no
    // temporary folder. It reports by exit code: 0 if it got the lock, 9 if not.
    if (instance == 0)
        _exit(FileLock::tryLock(marker) ? 0 : 9);
    int status = 0;
    waitpid(instance, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 9) << "another program instance";

    engine.communication_shutdown();
    EXPECT_EQ(engine.logfile_file, "");
    const QStringList lines = QString::fromUtf8(readFile(marker)).split("\r\n");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("INFORMEX STARTUP  - "));
    EXPECT_TRUE(lines[1].startsWith("INFORMEX SHUTDOWN  - "));
    EXPECT_TRUE(lines[1].contains(" - 15/06/2026 10:30:00 - "));

    EXPECT_TRUE(other.communication_startup()) << "free again, and its content replaced";
    // One line has no line break; a marker that was appended to would still hold the two earlier
    // lines and theirs.
    EXPECT_EQ(QString::fromUtf8(readFile(marker)).count("\r\n"), 0);
    other.communication_shutdown();
}

TEST_F(ExchangeTest, ACalculationRequestIsLoggedWithTheNextLineNumber)
{
    const auto dossier = [](const QString& code, const QString& audatex) {
        return db::Row(dossiers::table).set(dossiers::ds_code, code).set(dossiers::ds_iaudatex, audatex);
    };
    ctx.appl.username = "Ann";
    engine.log_insert(dossier("000101", "N"));
    EXPECT_EQ(ctx.db.count(db::Query(doslog::table)), 0);

    engine.log_insert(dossier("000101", "J"));
    // Line numbers go up by 20: the first in a dossier is 000020, and after this 000040 the next
    // is 000060.
    ctx.db.insert(db::Row(doslog::table).set(doslog::dl_dossier, "000102").set(doslog::dl_det, "000040"));
    engine.log_insert(dossier("000102", "J"));

    const auto lines = ctx.db.rows(db::Query(doslog::table).orderBy(doslog::tag::dosdet));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0][doslog::dl_det], "000020");
    // Ordered by dossier and line: index 1 is the row inserted by hand, index 2 the engine's.
    EXPECT_EQ(lines[2][doslog::dl_det], "000060");
    const db::Row& line = lines[0];
    EXPECT_EQ(line[doslog::dl_type], "A");
    EXPECT_EQ(line[doslog::dl_typeinfo], "I");
    EXPECT_EQ(line[doslog::dl_user], "Ann");
    EXPECT_EQ(line[doslog::dl_uur], "10:30");
    EXPECT_EQ(line[doslog::dl_datum], QDateTime(QDate(2026, 6, 15), QTime(10, 30)));
    EXPECT_EQ(line[doslog::dl_oms], "Informex berekening aangevraagd");
    EXPECT_EQ(line[doslog::dl_file], "");
}

} // namespace
} // namespace orbelin::claims
