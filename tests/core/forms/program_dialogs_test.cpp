#include "core/error_log.h"
#include "core/forms/program_dialogs.h"
#include "core/program_download.h"
#include "messaging/forms/register_forms.h"
#include "messaging/ftp_stand_in.h"
#include "platform/files/whole_file.h"
#include "schema/users.h"
#include "support/forms/form_test.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QThread>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

class ProgramDialogs : public FormTest {
protected:
    ProgramDialogs() { registerProgramDialogs(ui.forms()); }

    QString downloads() const { return QDir(program.path()).filePath("Download"); }

    /// A program folder with its `Download` folder, and a site that answers on this machine.
    void setUp(const FtpStandIn& server, const QString& password = FtpStandIn::password)
    {
        // Tests call this themselves, once their server runs, because the port is taken from it.
        // When the folder is already there mkdir merely returns false, so calling it again in a
        // loop does no harm.
        QDir(program.path()).mkdir("Download");
        ctx.sysvar.ftpdir = program.path();
        ctx.sysvar.ftpip = "127.0.0.1";
        ctx.sysvar.ftpuser = FtpStandIn::user;
        ctx.sysvar.ftppw = password;
        ctx.sysvar.ftpport = server.port;
        // The stand-in offers no encryption: its log-ons go in the clear.
        ctx.sysvar.ftp_plainlogin = true;
    }

    /// Presses the button and waits until the connection form, which starts a second after it opened, has something
    /// to say or has closed.
    void download()
    {
        ui.open("kivdownload");
        ui.click("cmddownload");
        // Gives up after 500 rounds of 10 ms, so after five seconds or a little more. A message
        // box, another active form or a status text ends the wait sooner.
        for (int waited = 0;
             waited < 500 && ui.box().isEmpty() && ui.activeName() == "ftpconnect" && ui.text("ftpstatus").isEmpty();
             ++waited)
            ui.run([] { QThread::msleep(10); });
    }

    // Hidden files are listed too, so a leftover under a dotted name would also be noticed.
    QStringList downloaded() const { return QDir(downloads()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir program;
};

TEST_F(ProgramDialogs, WithoutTheConnectionFormTheDownloadStaysDimmed)
{
    ui.open("kivdownload");
    EXPECT_FALSE(ui.isEditable("cmddownload"));
    registerMessagingForms(ui.forms());
    // The first dialog was opened without the connection form. It is let go and opened anew to see
    // the button with the form registered.
    ui.form().release();
    ui.open("kivdownload");
    EXPECT_TRUE(ui.isEditable("cmddownload"));
    ui.screenshot("download");
    ui.form().release();
}

TEST_F(ProgramDialogs, BadSettingsAreToldAndNothingIsFetched)
{
    registerMessagingForms(ui.forms());
    FtpStandIn server;
    // There is a file to fetch, so an idle server at the end means that the settings were refused
    // and not that nothing was on offer.
    writeFile(QDir(server.root()).filePath("meta.exe"), "nieuwe versie");
    struct Case {
        QString folder;
        bool downloadFolder;
        QString site, user, password, message;
    };
    const QString valid = "De locatie van het dossier is ongeldig.";
    const QString logon = "Log-on informatie is ongeldig";
    // The first three cases fail on the folder: empty, absent, and without Download inside. The
    // fourth has blanks behind a good folder and fails on its empty password, so the blanks are
    // trimmed before the folder is checked. A user name of one blank counts as empty.
    for (const Case& c : {
             Case{"", true, "127.0.0.1", "ann", "geheim", valid},
             Case{program.path() + "/elders", true, "127.0.0.1", "ann", "geheim", valid},
             Case{program.path(), false, "127.0.0.1", "ann", "geheim", valid},
             Case{program.path() + "  ", true, "127.0.0.1", "ann", "", logon},
             Case{program.path(), true, "127.0.0.1", " ", "geheim", logon},
             Case{program.path(), true, "", "ann", "geheim", logon},
         }) {
        // Run again in each round, because the third case removes the Download folder that the
        // later ones need.
        setUp(server);
        if (!c.downloadFolder)
            QDir(downloads()).removeRecursively();
        ctx.sysvar.ftpdir = c.folder;
        ctx.sysvar.ftpip = c.site;
        ctx.sysvar.ftpuser = c.user;
        ctx.sysvar.ftppw = c.password;
        download();
        EXPECT_EQ(ui.answer(), c.message) << c.folder.toStdString() << " " << c.user.toStdString();
        EXPECT_EQ(ui.activeName(), "kivdownload") << "the dialog stays for the settings to be mended";
        // The trimmed folder is written back to the settings, not just used for the check.
        EXPECT_EQ(ctx.sysvar.ftpdir, c.folder.trimmed());
        ui.form().release();
    }
    EXPECT_THAT(server.commands(), testing::IsEmpty()) << "even an empty password that the server might take";
}

TEST_F(ProgramDialogs, ADownloadLeavesTheUpdateForTheNextStartAndClosesTheDialog)
{
    registerMessagingForms(ui.forms());
    FtpStandIn server;
    writeFile(QDir(server.root()).filePath("meta.exe"), "nieuwe versie");
    setUp(server);
    download();
    EXPECT_EQ(ui.answer(), "Bestandsoverdracht is voltooid. Vergeet niet de verbinding te verbreken.");
    EXPECT_EQ(ui.activeName(), "");
    // The file arrives as meta.upd and not as meta.exe, and nothing else is left beside it.
    EXPECT_THAT(downloaded(), testing::ElementsAre("meta.upd"));
    EXPECT_EQ(readFile(QDir(downloads()).filePath("meta.upd")), "nieuwe versie");
}

TEST_F(ProgramDialogs, ACutOrRefusedTransferLeavesNoFile)
{
    registerMessagingForms(ui.forms());
    for (const bool tls : {false, true}) {
        // The plain server drops the line half-way; the encrypting one has a certificate that nobody vouches for.
        FtpStandIn server({}, tls, tls ? 0 : 6);
        // The text is 13 bytes long, and the plain server stops after 6, so a partial file is
        // bound to arise there.
        writeFile(QDir(server.root()).filePath("meta.exe"), "nieuwe versie");
        setUp(server);
        download();
        if (tls) {
            EXPECT_THAT(ui.answer().toStdString(),
                        testing::StartsWith("Kan geen verbinding maken met de server\n\nFout 60: "));
            EXPECT_EQ(ui.text("ftpstatus"), "Login failed to 127.0.0.1");
            // The certificate is refused before the log-on, so the password has not left the
            // program.
            EXPECT_THAT(server.commands(), testing::Not(testing::Contains("PASS")));
            // After a failed log-on the connection form stays open and has to be closed by hand;
            // after the cut transfer it closes by itself.
            ui.type("<Esc>");
        } else {
            EXPECT_THAT(ui.answer().toStdString(), testing::HasSubstr("Download van meta.exe: Fout 18"));
        }
        EXPECT_EQ(ui.activeName(), "") << "the dialog closes once the connection form has";
        EXPECT_THAT(downloaded(), testing::IsEmpty());
    }
}

TEST_F(ProgramDialogs, TheSettingsAreStoredByBewaren)
{
    registerMessagingForms(ui.forms());
    ui.open("kivdownload");
    ui.click("pages.instellingen");
    ui.fill("ftpip", "ftp.example.be");
    ui.fill("ftppw", "nieuw");
    // The edit field sits inside the control's widget, so it is looked up as a child to check that
    // the password is masked.
    const auto* password = ui.control("ftppw").widget()->findChild<QLineEdit*>();
    ASSERT_TRUE(password);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    ui.click("cmdbewaren");
    EXPECT_EQ(ui.notice(), "BEWAARD ...");
    // The values in memory are wiped first. What load brings back can then come from storage
    // alone.
    ctx.sysvar.ftpip.clear();
    ctx.sysvar.ftppw.clear();
    ctx.sysvar.load(ctx);
    EXPECT_EQ(ctx.sysvar.ftpip, "ftp.example.be");
    EXPECT_EQ(ctx.sysvar.ftppw, "nieuw");
    ui.screenshot("download_settings");
    ui.form().release();
}

TEST_F(ProgramDialogs, TheAboutBoxShowsProgramFirmAndUser)
{
    using namespace users;
    EXPECT_EQ(versionLine("2.4.1", QDateTime(QDate(2026, 1, 5), QTime(14, 3, 9))), "2.4.1  (05/01/2026, 14:03:09)");

    ctx.ms.ms_fnaam = "Elektro Maes BV";
    // Two users share the initials JD, which is the code the box looks up.
    for (const char* name : {"JAN", "JANA"})
        ctx.db.insert(db::Row(table).set(us_naam, name).set(us_init, "JD"));
    ctx.appl.user = "JD";
    ui.open("kivabout");
    EXPECT_EQ(ui.text("lblfirma"), "Elektro Maes BV");
    EXPECT_EQ(ui.text("lblgebruiker"), "JANA") << "the last row of the code";
    // The expected text is built from the running executable's own file time, so it holds for any
    // build.
    EXPECT_EQ(ui.text("lblversie"),
              versionLine(ORBELIN_VERSION, QFileInfo(QCoreApplication::applicationFilePath()).lastModified()));
    EXPECT_FALSE(ui.text("lblapplicatie").isEmpty());
    ui.screenshot("about");

    // Logged while the about box is already open: the log has to be read when its form opens.
    logError(ctx, "proef", "Schijf vol");
    ui.click("cmderrorlog");
    ASSERT_EQ(ui.activeName(), "kivfoutlog");
    EXPECT_THAT(ui.text("log").toStdString(), testing::HasSubstr("Schijf vol"));
    ui.click("ok");
    ui.click("ok");

    // No user row has this code, so the label has no name to show.
    ctx.appl.user = "KIV";
    ctx.sysvar.logerrors = false;
    ui.open("kivabout");
    EXPECT_EQ(ui.text("lblgebruiker"), "KIV") << "without a row the label keeps the code";
    ui.click("cmderrorlog");
    EXPECT_EQ(ui.activeName(), "kivabout") << "no log is kept";
    ui.click("ok");

    ui.open("kivabout");
    ui.type("<Enter>");
    EXPECT_EQ(ui.activeName(), "") << "Enter closes the box, not the error log";
}

} // namespace
} // namespace orbelin::test
