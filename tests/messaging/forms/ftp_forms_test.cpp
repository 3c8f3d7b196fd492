/*
 * Drives the FTP connection form and the upload window against a server on this machine. A test
 * queues transfers in jobs, connect() fills in the log-on and opens the form, and the form's run
 * lists the server's files and carries out the jobs. Jobs must be added before connect(), because
 * the run starts shortly after the form opens. The outcome is read from the message box, the
 * status text and the files on both sides. ftp_upload needs no jobs and shows a window of its own.
 */
#include "core/ftp_jobs.h"
#include "core/sysvar.h"

#include "messaging/forms/register_forms.h"
#include "messaging/ftp_stand_in.h"
#include "platform/files/whole_file.h"
#include "support/forms/form_test.h"
#include "ui/list_box.h"

#include <QApplication>
#include <QLabel>
#include <QThread>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

class FtpFormsTest : public FormTest {
protected:
    FtpFormsTest()
    {
        // The form is opened by its name, so it has to be registered before a test calls
        // connect().
        registerMessagingForms(ui.forms());
        // The stand-in offers no encryption: its log-ons go in the clear.
        ctx.sysvar.ftp_plainlogin = true;
    }

    /// Opens the connection form and waits for its run, which starts a second after it opened, to ask or to end.
    void connect(const QString& server, const QString& password, int port = 0)
    {
        // Port 0 stands for the fixture's own server; a test that brings another server passes its
        // port.
        jobs.setlogin(server, FtpStandIn::user, password, port ? port : stand_in.port);
        ui.open("ftpconnect", FormArguments::with(jobs));
        ASSERT_EQ(ui.activeName(), "ftpconnect");
        // Waits in steps of 10 ms, at most 300 of them, so roughly three seconds or a little more.
        // Running out of steps is no failure here: the checks that follow in the test show it.
        for (int waited = 0; waited < 300 && ui.box().isEmpty() && !ran(); ++waited)
            ui.run([] { QThread::msleep(10); });
    }

    /// The status says how the run went.
    bool ran() const { return ui.activeName() != "ftpconnect" || !ui.text("ftpstatus").isEmpty(); }

    FtpStandIn stand_in;
    KivFtpJobs jobs;
    QTemporaryDir local;
};

TEST_F(FtpFormsTest, TheJobsRunOnTheServerAndTheFormCloses)
{
    writeFile(QDir(stand_in.root()).filePath("meta.exe"), "nieuwe versie");
    // The dash and the underscore show how a name is listed: "a-b_c.txt" on the server appears as
    // "ab_c.txt".
    writeFile(QDir(stand_in.root()).filePath("a-b_c.txt"), "");
    writeFile(local.filePath("order.xml"), "<order/>");
    jobs.addjob("D", "meta.exe", local.filePath("download/meta.exe"));
    // Making the folder after the job that names it is early enough, since files move only once
    // the form runs.
    QDir(local.path()).mkdir("download");
    jobs.addjob("U", local.filePath("order.xml"), "order.xml");
    connect("127.0.0.1", FtpStandIn::password);

    EXPECT_EQ(ui.text("pasword"), "******");
    EXPECT_EQ(ui.text("ftpsite"), "127.0.0.1");
    QStringList listed;
    for (const Choice& row : ui.control<KivList>("filelist").rows())
        listed << row.text;
    // order.xml is uploaded in this same run and yet is not listed: the list shows the server as
    // it was before the jobs.
    EXPECT_EQ(listed, (QStringList{"ab_c.txt", "meta.exe"}));
    ui.screenshot("ftpconnect_done");
    EXPECT_EQ(ui.answer(), "Bestandsoverdracht is voltooid. Vergeet niet de verbinding te verbreken.");
    EXPECT_EQ(ui.activeName(), "");
    EXPECT_EQ(readFile(local.filePath("download/meta.exe")), "nieuwe versie");
    EXPECT_EQ(readFile(QDir(stand_in.root()).filePath("order.xml")), "<order/>");
}

TEST_F(FtpFormsTest, ARefusedTransferIsReported)
{
    // The test puts no meta.exe on the server, so the download is refused. The report must name
    // the job and its error, and no empty file may be left at the target.
    jobs.addjob("D", "meta.exe", local.filePath("meta.exe"));
    connect("127.0.0.1", FtpStandIn::password);
    EXPECT_THAT(ui.answer().toStdString(), testing::AllOf(testing::HasSubstr("niet alles is overgezet"),
                                                          testing::HasSubstr("Download van meta.exe: Fout 78")));
    EXPECT_FALSE(QFile::exists(local.filePath("meta.exe")));
}

TEST_F(FtpFormsTest, AListingWithoutEndIsBrokenOffAndReportedAndTheJobsStillRun)
{
    // This server's listing does not end by itself, so the form has to break it off.
    FtpStandIn endless({}, false, 0, true);
    writeFile(local.filePath("order.xml"), "<order/>");
    jobs.addjob("U", local.filePath("order.xml"), "order.xml");
    connect("127.0.0.1", FtpStandIn::password, endless.port);
    // The broken listing counts as a failure in the final report, but the upload that comes after
    // it still has to arrive.
    EXPECT_THAT(ui.answer().toStdString(), testing::AllOf(testing::HasSubstr("niet alles is overgezet"),
                                                          testing::HasSubstr("de lijst werd afgebroken")));
    EXPECT_EQ(readFile(QDir(endless.root()).filePath("order.xml")), "<order/>");
}

TEST_F(FtpFormsTest, AWrongPasswordLeavesTheFormOpenOnItsStatus)
{
    jobs.addjob("D", "meta.exe", local.filePath("meta.exe"));
    connect("127.0.0.1", "fout");
    // A refused log-on raises no box. It shows in the status text, which is also what ends the
    // wait in connect().
    EXPECT_EQ(ui.box(), "");
    EXPECT_EQ(ui.text("ftpstatus"), "Login failed to 127.0.0.1");
    ui.screenshot("ftpconnect_login_failed");
    ui.type("<Esc>");
    EXPECT_EQ(ui.activeName(), "") << "the user closes it";
}

TEST_F(FtpFormsTest, AServerThatDoesNotResolveClosesTheForm)
{
    // The double dot makes the host name invalid, so the lookup fails whatever network the test
    // runs on.
    connect("ftp..invalid", FtpStandIn::password);
    EXPECT_EQ(ui.answer(), "Kan geen verbinding maken met de server");
    EXPECT_EQ(ui.activeName(), "");
}

TEST_F(FtpFormsTest, AnUploadShowsWhatItSendsAndTellsTheOutcome)
{
    writeFile(local.filePath("X.PDF"), "%PDF");
    ui.run([&] {
        ftp_upload(ui.context(), local.filePath("X.PDF"), "127.0.0.1", FtpStandIn::user, FtpStandIn::password,
                   stand_in.port);
    });
    // The transfer window stays until the user has read the outcome.
    QWidget* window = nullptr;
    // The window is not opened through ui.open, so it is looked for among the top-level widgets by
    // its object name. Hidden ones are passed over.
    for (QWidget* shown : QApplication::topLevelWidgets())
        if (shown->objectName() == "kivftptransfer" && shown->isVisible())
            window = shown;
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), "FTP File transfer");
    QStringList labels;
    for (const QLabel* label : window->findChildren<QLabel*>())
        labels << label->text();
    // The labels show the path and the target in small letters, while the file keeps its case on
    // the server: shown as "x.pdf", stored as "X.PDF".
    EXPECT_EQ(labels, (QStringList{"ftp server", "127.0.0.1", "Source", local.filePath("X.PDF").toLower(),
                                   "Destination", "x.pdf"}));
    // Saves a picture only when ORBELIN_SHOTS names a folder; otherwise nothing is written.
    if (const QString shots = qEnvironmentVariable("ORBELIN_SHOTS"); !shots.isEmpty())
        window->grab().save(QDir(shots).filePath("kivftptransfer.png"));
    EXPECT_EQ(ui.answer(), "Bestand " + local.filePath("X.PDF") + " is overgezet naar de ftp site");
    EXPECT_EQ(readFile(QDir(stand_in.root()).filePath("X.PDF")), "%PDF");
}

} // namespace
} // namespace orbelin::test
