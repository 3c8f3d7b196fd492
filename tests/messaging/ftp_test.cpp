/*
 * Runs uploads, downloads and listings against a local FTP server and checks both ends: the files
 * that arrived or stayed, what the user was told, and the commands that the server noted.
 * Transfers go through ftp_upload or KivFtpTransfer, while the tests of time limits and of
 * stopping use FtpClient directly, which must connect before it lists. The command log proves what
 * did not happen, such as a password sent in the clear or a file deleted before it was saved. Name
 * parsing and the job list are tested without a server.
 */
#include "core/ftp_jobs.h"
#include "messaging/ftp_client.h"
#include "messaging/ftp_listing.h"
#include "messaging/ftp_transfer.h"

#include "core/appl.h"
#include "core/sysvar.h"
#include "messaging/ftp_stand_in.h"
#include "platform/files/whole_file.h"
#include "support/firm/firm.h"
#include "support/firm/scripted_prompt.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QScopeGuard>

#include <gmock/gmock.h>

namespace orbelin {
namespace {

using test::FtpStandIn;
using testing::HasSubstr;

/// A name that does not resolve, without asking any name server.
constexpr char unknownServer[] = "ftp..invalid";

class FtpTest : public test::EmptyFirmTest {
protected:
    // The stand-in's encryption has a certificate that nobody vouches for: its log-ons go in the clear.
    FtpTest() { ctx.sysvar.ftp_plainlogin = true; }

    // Downloads land in the fixture's `local` folder. The port is the one the running server
    // reported, so the server must outlive the transfer.
    KivFtpTransfer transfer(const FtpStandIn& server, const QString& password = FtpStandIn::password)
    {
        return KivFtpTransfer(ctx, "127.0.0.1", server.port, FtpStandIn::user, password, {}, local.path());
    }

    // Gives paths relative to the folder, subfolders included, and sorts them because the iterator
    // promises no order. Folders themselves are not listed, so a folder that stands in the way of
    // a file does not show up.
    static QStringList filesIn(const QString& folder)
    {
        QStringList names;
        for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            names << QDir(folder).relativeFilePath(it.next());
        names.sort();
        return names;
    }

    // Matches the start of a line, so "PASS" does not match "PASV". The log covers the whole life
    // of the server: a command from an earlier connection still counts, and a check that something
    // was not asked must come before a later call that does ask it.
    static bool askedFor(const FtpStandIn& server, const QString& command)
    {
        return std::ranges::any_of(server.commands(), [&](const QString& line) { return line.startsWith(command); });
    }

    QTemporaryDir local;
    QTemporaryDir data;
};

TEST(FtpListing, NamesAreReadAsTheServerGivesThemAndShownCleaned)
{
    // One listing mixes line endings, an empty line, Latin-1 and UTF-8. The lone byte e9 is not
    // valid UTF-8 and is read as Latin-1, while the last name is read as UTF-8, so the encoding is
    // settled for each name apart.
    const std::vector<ListedName> names =
        parseNameList("a-b_c.txt\r\nprijzen \xe9t\xe9.csv\n\r\nr\xc3\xa9sum\xc3\xa9.pdf\n");
    ASSERT_EQ(names.size(), 3U);
    EXPECT_EQ(names[0].server, "a-b_c.txt");
    // The shown name loses the hyphen, and further on the accented letters. It can therefore
    // differ from the name on the server, which is the one needed for commands.
    EXPECT_EQ(names[0].shown, "ab_c.txt");
    EXPECT_EQ(names[1].server, QString::fromUtf8("prijzen \xc3\xa9t\xc3\xa9.csv")) << "Latin-1 of an older server";
    EXPECT_EQ(names[1].shown, "prijzen t.csv");
    EXPECT_EQ(names[2].server, QString::fromUtf8("r\xc3\xa9sum\xc3\xa9.pdf"));
    EXPECT_EQ(parseNameList("a\r\r\r\nb\rc\n").front().server, "a") << "no carriage return ends a name";
    // Carriage returns right before the line feed are dropped, but one inside a name stays part of
    // it.
    EXPECT_EQ(parseNameList("a\r\r\r\nb\rc\n").back().server, "b\rc");

    // Two dots are refused only as the whole name, so "a..b.txt" passes. A name with a line break
    // would put a second command, here DELE, on the connection.
    for (const auto& [name, plain] : std::initializer_list<std::pair<const char*, bool>>{{"meta.exe", true},
                                                                                         {"a..b.txt", true},
                                                                                         {"..", false},
                                                                                         {".", false},
                                                                                         {"../evil", false},
                                                                                         {"sub/file", false},
                                                                                         {"c:\\evil", false},
                                                                                         {"two\r\nDELE x", false},
                                                                                         {"", false}})
        EXPECT_EQ(isPlainFileName(name), plain) << name;
}

TEST(FtpJobs, OnlyTenJobsOfKindUOrDAreKept)
{
    KivFtpJobs jobs;
    jobs.setlogin("  ftp.firma.be ", " ann ", " geheim ", 2121);
    EXPECT_EQ(jobs.userftp, "ftp.firma.be");
    EXPECT_EQ(jobs.username, "ann");
    EXPECT_EQ(jobs.userpw, "geheim");
    EXPECT_EQ(jobs.userport, 2121);
    // The kind is compared with its case: a small "u" is refused just like the unknown "X".
    jobs.addjob("u", "a.txt", "a.txt");
    jobs.addjob("X", "a.txt", "a.txt");
    EXPECT_EQ(jobs.jobcount(), 0);
    // Eleven jobs f0 to f10 are offered, the odd ones as uploads. The first ten stay and f10 is
    // dropped, so the last one kept is f9.
    for (int job = 0; job < 11; ++job)
        jobs.addjob(job % 2 ? "U" : "D", QString("f%1").arg(job), "t");
    EXPECT_EQ(jobs.jobcount(), 10);
    EXPECT_EQ(jobs.jobs.back().source, "f9");
}

TEST_F(FtpTest, AnUploadedFileArrivesUnderItsOwnNameAndTheUserIsTold)
{
    FtpStandIn server;
    const QString file = data.filePath("X.PDF");
    writeFile(file, "%PDF-1.4 offerte");
    // The blanks around the path and the password must be trimmed, or the file would not be found
    // and the log-on would fail. The message names the trimmed path.
    ftp_upload(ctx, "  " + file + " ", "127.0.0.1", FtpStandIn::user, " geheim ", server.port, {});
    EXPECT_EQ(prompt.takeTexts(), QStringList{"Bestand " + file + " is overgezet naar de ftp site"});
    EXPECT_EQ(readFile(QDir(server.root()).filePath("X.PDF")), "%PDF-1.4 offerte");
    EXPECT_TRUE(askedFor(server, "EPSV")) << "an upload keeps the passive default whatever the setting";
    EXPECT_THAT(prompt.notices, testing::Contains("file transferred X.PDF"));

    ctx.appl.taal = "F";
    ftp_upload(ctx, file, "127.0.0.1", FtpStandIn::user, "geheim", server.port, {});
    EXPECT_EQ(prompt.takeTexts(), QStringList{"Transfer réussit!"});
}

TEST_F(FtpTest, AFailedUploadSaysWhy)
{
    FtpStandIn server;
    const QString file = data.filePath("X.PDF");
    writeFile(file, "%PDF");
    ftp_upload(ctx, file, "127.0.0.1", FtpStandIn::user, "fout", server.port, {});
    // Stops the test when there is no message, as the next line reads the first one. The later
    // checks look at the last text because messages pile up.
    ASSERT_EQ(prompt.messages.size(), 1U);
    EXPECT_THAT(prompt.messages[0].text.toStdString(), testing::StartsWith("Overzet mislukt\n\nFout 67: "));
    ftp_upload(ctx, data.filePath("GEEN.PDF"), "127.0.0.1", FtpStandIn::user, "geheim", server.port, {});
    EXPECT_THAT(prompt.lastText().toStdString(), HasSubstr("GEEN.PDF bestaat niet"));
    ftp_upload(ctx, file, unknownServer, FtpStandIn::user, "geheim", server.port, {});
    EXPECT_THAT(prompt.lastText().toStdString(), HasSubstr("is niet gekend"));
    EXPECT_TRUE(filesIn(server.root()).isEmpty());
}

TEST_F(FtpTest, AServerThatOffersEncryptionGetsThePasswordOnlyOverIt)
{
    // Its certificate is vouched for by nobody: the connection stops before the log-on.
    FtpStandIn server({}, true);
    KivFtpTransfer ftp = transfer(server);
    // The fixture allows log-ons in the clear, yet the client does not fall back to one here: once
    // encryption is offered, a certificate that fails the check ends the call. The log shows AUTH
    // but no USER or PASS.
    EXPECT_FALSE(ftp.download());
    EXPECT_THAT(ftp.result_errormessage.toStdString(), testing::StartsWith("Fout 60: "));
    EXPECT_TRUE(askedFor(server, "AUTH"));
    EXPECT_FALSE(askedFor(server, "USER"));
    EXPECT_FALSE(askedFor(server, "PASS"));
}

TEST_F(FtpTest, AnUploadStopsAtTheFirstFileThatTheServerRefuses)
{
    FtpStandIn server;
    QDir(server.root()).mkdir("B.TXT"); // a folder in the way
    KivFtpTransfer ftp = transfer(server);
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) {
        writeFile(data.filePath(name), name);
        EXPECT_TRUE(ftp.addfile(data.filePath(name)));
    }
    // D.TXT was never written. A missing file is refused when it is added, so it does not join the
    // queue.
    EXPECT_FALSE(ftp.addfile(data.filePath("D.TXT")));
    EXPECT_FALSE(ftp.upload());
    // A.TXT went through, B.TXT was refused and C.TXT was not tried, which makes the count 1.
    EXPECT_EQ(ftp.result_filestransfered, 1);
    EXPECT_THAT(ftp.result_errormessage.toStdString(), HasSubstr("B.TXT is niet overgezet"));
    EXPECT_EQ(filesIn(server.root()), QStringList{"A.TXT"});
    // The queue is emptied after a failure too, so another attempt has to add its files again.
    EXPECT_TRUE(ftp.ftp_files.isEmpty());
}

TEST_F(FtpTest, ADownloadFetchesByTheServersNamesAndRefusesNamesThatLeadElsewhere)
{
    // The setting switches passive mode off (the default) or on.
    for (const bool disablePassive : {true, false}) {
        SCOPED_TRACE(disablePassive);
        // Each round needs a new server, because the download deletes the files and the log would
        // mix active and passive commands. The two extra names are listed without existing in the
        // root.
        FtpStandIn server({"../evil", "ghost.txt"});
        writeFile(QDir(server.root()).filePath("a-b.txt"), "eerste");
        writeFile(QDir(server.root()).filePath("prijzen.csv"), "tweede");
        ctx.sysvar.__ftp_disablepasv = disablePassive;
        // A folder for each round, so that files from the first cannot make the second pass.
        QTemporaryDir into;
        KivFtpTransfer ftp(ctx, "127.0.0.1", server.port, FtpStandIn::user, FtpStandIn::password, {}, into.path());

        EXPECT_FALSE(ftp.download()) << "a name was refused and one could not be fetched";
        // One bad name does not stop the rest: both real files arrive, under the server's names,
        // hyphen included.
        EXPECT_EQ(filesIn(into.path()), (QStringList{"a-b.txt", "prijzen.csv"}));
        EXPECT_EQ(readFile(QDir(into.path()).filePath("a-b.txt")), "eerste");
        EXPECT_TRUE(filesIn(server.root()).isEmpty()) << "each fetched file is deleted on the server";
        EXPECT_EQ(filesIn(server.outside()).filter("evil"), QStringList{});
        // The list holds the shown names of everything listed, also what was refused or could not
        // be fetched, hence four names for two files.
        EXPECT_EQ(ftp.tfilesdownload, (QStringList{"../evil", "ab.txt", "ghost.txt", "prijzen.csv"}));
        EXPECT_EQ(ftp.download_filecount, 4);
        EXPECT_THAT(ftp.result_errormessage.toStdString(), HasSubstr("\"../evil\" is geen gewone bestandsnaam"));
        EXPECT_THAT(ftp.result_errormessage.toStdString(), HasSubstr("ghost.txt is niet opgehaald"));
        EXPECT_FALSE(askedFor(server, "RETR ../evil"));
        // Comparing with the setting checks both directions: the wanted mode was used and the
        // other was not.
        EXPECT_EQ(askedFor(server, "EPRT") || askedFor(server, "PORT"), disablePassive);
        EXPECT_EQ(askedFor(server, "EPSV") || askedFor(server, "PASV"), !disablePassive);
    }
}

TEST_F(FtpTest, AListingThatNeverEndsFailsTheDownloadOnceItHoldsMoreThanAFolderCould)
{
    FtpStandIn server({}, false, 0, true);
    KivFtpTransfer ftp = transfer(server);
    EXPECT_FALSE(ftp.download());
    EXPECT_THAT(ftp.result_errormessage.toStdString(), HasSubstr("de lijst werd afgebroken"));
    // A listing that was broken off is not used in part: nothing is fetched and nothing is
    // deleted.
    EXPECT_TRUE(filesIn(local.path()).isEmpty());
    EXPECT_FALSE(askedFor(server, "RETR"));
    EXPECT_FALSE(askedFor(server, "DELE"));

    // What a listing holds beyond its most names is not read as names either.
    const QByteArray many = QByteArray("a\r\n").repeated(mostListedNames + 5);
    EXPECT_EQ(qsizetype(parseNameList(many).size()), mostListedNames);
}

TEST_F(FtpTest, ALogOnGoesOutOnlyEncryptedUnlessTheSettingsAllowItInTheClear)
{
    ctx.sysvar.ftp_plainlogin = false;
    FtpStandIn server;
    writeFile(QDir(server.root()).filePath("a.txt"), "a");
    KivFtpTransfer ftp = transfer(server);
    EXPECT_FALSE(ftp.download());
    EXPECT_THAT(ftp.result_errormessage.toStdString(), HasSubstr("biedt geen versleutelde verbinding"));
    // The client asks for encryption first and stops when it is refused, before it gives even the
    // user name. These checks must precede the second download, which adds USER and PASS to the
    // same log.
    EXPECT_TRUE(askedFor(server, "AUTH"));
    EXPECT_FALSE(askedFor(server, "USER"));
    EXPECT_FALSE(askedFor(server, "PASS"));
    EXPECT_TRUE(filesIn(local.path()).isEmpty());

    ctx.sysvar.ftp_plainlogin = true;
    // The same transfer object now succeeds, so the setting is read when the download runs and not
    // when the object is made.
    EXPECT_TRUE(ftp.download());
    EXPECT_EQ(filesIn(local.path()), QStringList{"a.txt"});
}

TEST_F(FtpTest, ATransferThatTricklesEndsWithinItsTime)
{
    // Four bytes a second, a listing without end: within its time, or once it is too slow for too long.
    FtpStandIn server({}, false, 0, true, true);
    // Each case leaves one bound to end the call. At four bytes a second the first stays above its
    // minimum of 1, so only the three seconds for the call can stop it. The second is far below
    // 512 and ends after being slow for three seconds.
    const std::vector<std::pair<const char*, FtpTimeLimits>> cases = {
        {"the time of a call", {.call = std::chrono::seconds(3), .slowestBytesPerSecond = 1}},
        {"too slow", {.slowestBytesPerSecond = 512, .slowFor = std::chrono::seconds(3)}},
    };
    for (const auto& [bound, limits] : cases) {
        FtpClient client({.host = "127.0.0.1",
                          .port = server.port,
                          .user = FtpStandIn::user,
                          .password = FtpStandIn::password,
                          .plainLogin = true,
                          .limits = limits});
        ASSERT_TRUE(client.connect().ok()) << bound;
        std::vector<ListedName> names;
        const auto started = std::chrono::steady_clock::now();
        const FtpOutcome listed = client.list(names);
        // Both bounds give the same code and text, so the label is what tells a failing case
        // apart.
        EXPECT_EQ(listed.code, 28) << bound;
        EXPECT_THAT(listed.error.toStdString(), HasSubstr("antwoordt te traag")) << bound;
        // The names received before the time ran out are not handed over.
        EXPECT_TRUE(names.empty());
        // Far more than the three seconds of either bound, so a slow machine does not fail the
        // test while a call that hangs does.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30)) << bound;
    }
}

/// A user who presses Escape once a listing has been under way for a couple of seconds.
class StopsWhileListing : public test::ScriptedPrompt {
protected:
    // The base class must run first, as it records the title that showProgress looks at. The clock
    // starts again with every title, so the time spent on connecting does not count towards the
    // listing.
    void beginProgress(const QString& title, qint64 total) override
    {
        test::ScriptedPrompt::beginProgress(title, total);
        m_since.start();
    }
    bool showProgress(qint64 done, const QString& text) override
    {
        test::ScriptedPrompt::showProgress(done, text);
        // Returning false asks for the stop. Only a title for a listing can lead to it, so
        // connecting is left alone however long it takes.
        return !(progressTitles.last().startsWith("Lijst van ") && m_since.elapsed() >= 2000);
    }

private:
    QElapsedTimer m_since;
};

TEST_F(FtpTest, TheUserStopsACallThatGoesOn)
{
    FtpStandIn server({}, false, 0, true, true);
    StopsWhileListing user;
    FtpClient client({.host = "127.0.0.1",
                      .port = server.port,
                      .user = FtpStandIn::user,
                      .password = FtpStandIn::password,
                      .plainLogin = true},
                     &user);
    ASSERT_TRUE(client.connect().ok());
    std::vector<ListedName> names;
    const FtpOutcome listed = client.list(names);
    EXPECT_TRUE(listed.stopped);
    EXPECT_THAT(listed.error.toStdString(), HasSubstr("gestopt op vraag van de gebruiker"));
    // The titles show that the call got past connecting, and the NLST in the log that it was
    // stopped during the listing itself.
    EXPECT_EQ(user.progressTitles, (QStringList{"Verbinden met 127.0.0.1", "Lijst van 127.0.0.1"}));
    EXPECT_TRUE(askedFor(server, "NLST"));

    // The transfer window's download stops as well, and says so.
    writeFile(QDir(server.root()).filePath("a.txt"), "a");
    // This transfer reports to the fixture's prompt and not to `user`, so the stop has to be
    // arranged there.
    KivFtpTransfer ftp = transfer(server);
    prompt.willStopAt(2);
    EXPECT_FALSE(ftp.download());
    EXPECT_THAT(ftp.result_errormessage.toStdString(), HasSubstr("gestopt op vraag van de gebruiker"));
    // The log covers both calls, so neither of them fetched or deleted a file.
    EXPECT_FALSE(askedFor(server, "RETR"));
    EXPECT_FALSE(askedFor(server, "DELE"));
}

TEST_F(FtpTest, AServerFileStaysWhenItsLocalCopyCannotBeWritten)
{
    FtpStandIn server;
    writeFile(QDir(server.root()).filePath("order.xml"), "<order/>");
    QDir(local.path()).mkdir("order.xml"); // a folder in the way
    KivFtpTransfer ftp = transfer(server);
    EXPECT_FALSE(ftp.download());
    EXPECT_THAT(ftp.result_errormessage.toStdString(), HasSubstr("order.xml is niet opgehaald"));
    // The server's file may be deleted only once the local copy is written. Deleting it earlier
    // would lose the order here, as it would then exist nowhere.
    EXPECT_EQ(filesIn(server.root()), QStringList{"order.xml"});
    EXPECT_FALSE(askedFor(server, "DELE"));
}

TEST_F(FtpTest, ADownloadReadsTheServerFolderAndFillsDownloadmapInTheHomeByDefault)
{
    // The environment belongs to the whole process, so HOME must be put back for later tests, also
    // when this one ends early. The old value is captured here, before the next line changes it.
    const auto home = qScopeGuard([usual = qgetenv("HOME")] { qputenv("HOME", usual); });
    qputenv("HOME", data.path().toUtf8());
    FtpStandIn server;
    QDir(server.root()).mkdir("uit");
    writeFile(QDir(server.root()).filePath("uit/order.xml"), "<order/>");
    writeFile(QDir(server.root()).filePath("blijft.txt"), "niet in de map");
    // No local folder is given, so the files go to "downloadmap" under HOME. The blanks around
    // "uit" are trimmed.
    KivFtpTransfer ftp(ctx, "127.0.0.1", server.port, FtpStandIn::user, FtpStandIn::password, " uit ");
    EXPECT_TRUE(ftp.download()) << ftp.result_errormessage.toStdString();
    EXPECT_TRUE(ftp.result_errormessage.isEmpty());
    EXPECT_EQ(filesIn(data.filePath("downloadmap")), QStringList{"order.xml"});
    // Only the file in the chosen folder was fetched and deleted. The one in the root above it is
    // untouched.
    EXPECT_EQ(filesIn(server.root()), QStringList{"blijft.txt"});

    // A refused log-on gives a download the same code 67 as an upload, here without the heading
    // that ftp_upload puts before it.
    KivFtpTransfer refused(ctx, "127.0.0.1", server.port, FtpStandIn::user, "fout");
    EXPECT_FALSE(refused.download());
    EXPECT_THAT(refused.result_errormessage.toStdString(), testing::StartsWith("Fout 67: "));
}

} // namespace
} // namespace orbelin
