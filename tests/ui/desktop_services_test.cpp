#include "platform/files/whole_file.h"
#include "support/forms/form_test.h"
#include "ui/desktop_services.h"
#include "ui/form_host.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QThread>

namespace orbelin::test {
namespace {

class DesktopServicesTest : public FormTest {
protected:
    // The file dialog is asked for files that exist, so both are created before a test begins.
    DesktopServicesTest()
    {
        for (const char* name : {"prijzen.csv", "lijst.txt"})
            writeFile(folder.filePath(name), "1");
    }

    // The outcome lands in chosen only when the dialog closes, so a test must answer the dialog
    // before reading it.
    void choose(const FileRequest& request)
    {
        // The request is captured by value because the call is still waiting in the dialog after
        // choose has returned, when the caller's temporary is gone.
        ui.run([=, this] { chosen = xGetFile(ui.context(), request); });
    }
    /// Types the name at once: the dialog holds a button down, which makes each key stroke wait.
    void name(const QString& text)
    {
        // This needs the dialog to be open already and to be Qt's own, whose name box is called
        // fileNameEdit; a dialog of the desktop has no such child.
        ui.run([text] { QApplication::activeModalWidget()->findChild<QLineEdit*>("fileNameEdit")->setText(text); });
        ui.press("Enter");
    }

    QTemporaryDir folder;
    QString chosen;
};

TEST_F(DesktopServicesTest, TheFileDialogGivesThePathsChosenOrNothing)
{
    choose({.folder = folder.path(), .filters = "Prijslijsten;*.csv|Alle bestanden;"});
    name("prijzen.csv");
    EXPECT_EQ(chosen, folder.filePath("prijzen.csv"));

    choose({.folder = folder.path(), .several = true, .separator = ";"});
    // Several names are typed each in quotes, and come back as full paths joined by the separator
    // of the request.
    name("\"prijzen.csv\" \"lijst.txt\"");
    EXPECT_EQ(chosen, folder.filePath("prijzen.csv") + ';' + folder.filePath("lijst.txt"));

    // The working folder belongs to the whole process. It is moved to the temporary folder here
    // and must be put back, since that folder is deleted when the test ends.
    const auto back = qScopeGuard([before = QDir::currentPath()] { QDir::setCurrent(before); });
    QDir::setCurrent(folder.path());
    choose({.folder = folder.path()});
    ui.press("Esc");
    EXPECT_EQ(chosen, "");
    EXPECT_EQ(QDir::current(), QDir(ctx.appl.progdir)) << "the dossier's folder is the working folder again";
}

// The text holds a tag on purpose: it must appear literally as "<b>", which only the plain text
// format guarantees.
TEST_F(DesktopServicesTest, ALabelIsPutOnTheMainWindowAsPlainText)
{
    ui.run([this] { Screen_AddLabel(ui.context(), "Weegbrug 1 <b>", {20, 30}, 240, Qt::AlignRight, true); });
    const QList<QLabel*> labels = ui.host().area()->viewport()->findChildren<QLabel*>();
    // front is called on the list next, so an empty list has to stop the test here.
    ASSERT_EQ(labels.size(), 1);
    const QLabel& label = *labels.front();
    EXPECT_EQ(label.text(), "Weegbrug 1 <b>");
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_TRUE(label.objectName().startsWith("Lbl_"));
    EXPECT_EQ(label.property("tag"), "Screen");
    EXPECT_EQ(label.geometry().topLeft(), QPoint(20, 30));
    EXPECT_EQ(label.width(), 240);
    EXPECT_TRUE(label.font().bold() && label.alignment() == Qt::AlignRight && label.isVisible());
}

TEST_F(DesktopServicesTest, EachKindOfBeepPlaysItsOwnSoundOfTheDesktopsTheme)
{
    // A stand-in sound player first on the path notes which sound it was asked for.
    const QString log = folder.filePath("geluiden.txt");
    writeFile(log, {});
    // The script writes down its second argument, so the sound's name has to be the second thing
    // passed to the player.
    writeFile(folder.filePath("canberra-gtk-play"), ("#!/bin/sh\necho \"$2\" >> '" + log + "'\n").toUtf8());
    // Without the right to execute, the search along PATH would pass over the script.
    QFile::setPermissions(folder.filePath("canberra-gtk-play"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    // The folder goes in front of the old PATH, so that this player is found before an installed
    // one while sh and the rest remain reachable.
    qputenv("PATH", folder.path().toUtf8() + ':' + path);

    struct Case {
        int kind;
        int code;
        const char* sound;
    };
    // Kinds 1 to 5 give the codes 0, 16, 32, 48 and 64. A kind outside that range, here 0 and 7,
    // is treated as kind 3, the question.
    const std::vector<Case> cases{{1, 0, "bell"},
                                  {2, 16, "dialog-error"},
                                  {3, 32, "dialog-question"},
                                  {4, 48, "dialog-warning"},
                                  {5, 64, "dialog-information"},
                                  {0, 32, "dialog-question"},
                                  {7, 32, "dialog-question"}};
    QStringList expected;
    for (const Case& c : cases) {
        EXPECT_EQ(messageBeepCode(c.kind), c.code) << c.kind;
        const qsizetype before = expected.size();
        expected << c.sound;
        xMessageBeep(c.kind);
        // One player at a time, so that the log keeps their order.
        QElapsedTimer waited;
        waited.start();
        // The player runs on its own, so the line may arrive after xMessageBeep has returned. The
        // loop ends when the log has more lines than sounds asked for before this one, or after
        // ten seconds; a sound that never came then shows in the comparison at the end.
        while (QString::fromUtf8(readFile(log)).split('\n', Qt::SkipEmptyParts).size() <= before &&
               waited.elapsed() < 10000)
            QThread::msleep(20);
    }
    EXPECT_EQ(QString::fromUtf8(readFile(log)).split('\n', Qt::SkipEmptyParts), expected);
}

TEST_F(DesktopServicesTest, ReturnFieldsGivesTheFieldNamesAndPutsThemOnTheClipboard)
{
    // The list starts with a comma, so each field name has one in front of it.
    const QString expected = ",tr_cod,tr_naam,tr_straat,tr_pnr,tr_wpl,tr_tel,tr_fax,tr_info,tr_taal";
    QString given;
    ui.run([&] { given = ReturnFields(ui.context(), "transp"); });
    EXPECT_EQ(given, expected);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
}

} // namespace
} // namespace orbelin::test
