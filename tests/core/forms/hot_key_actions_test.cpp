/*
 * Checks the actions behind the hot keys: starting the printer set-up from the common files, and
 * opening forms that an installation may or may not have. Each action runs through the test's user
 * interface, which then tells which form is active and what a message box said. An action whose
 * program or form is absent does nothing and shows no message.
 */
#include "core/forms/hot_key_actions.h"
#include "platform/files/whole_file.h"
#include "support/forms/form_test.h"
#include "ui/controls.h"

#include <QTemporaryDir>
#include <QThread>

namespace orbelin::test {
namespace {

/// Installations that have some of the forms that the hot keys open.
class HotKeyActionsTest : public FormTest {
protected:
    void install(const QString& name)
    {
        // The form is an empty one, as the tests only look at which name becomes active.
        ui.forms().add(name, [](Context& user) {
            auto form = std::make_unique<KivForm>(user, FormOptions{});
            form->setContent(form->text({}));
            return form;
        });
    }
    void run(void (*action)(Context&))
    {
        ui.run([this, action] { action(ui.context()); });
    }
};

TEST_F(HotKeyActionsTest, ThePrinterSetUpOfTheCommonFilesIsStartedWhereTheInstallationHasIt)
{
    const QTemporaryDir program;
    ctx.appl.exedir = program.path();
    // The first run finds no CommonFiles folder, the second an empty one.
    run(Printers_Setup);
    QDir(program.path()).mkpath("CommonFiles");
    run(Printers_Setup);
    EXPECT_EQ(ui.box(), "") << "without the folder or the set-up nothing happens";

    // It starts in its folder, and the program goes on at once; but not while others than its owner may change it.
    const QString setUp = program.filePath("CommonFiles/Printers_Setup.sh");
    writeFile(setUp, "#!/bin/sh\npwd > gestart\n");
    const QFile::Permissions owners = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QString started = program.filePath("CommonFiles/gestart");
    // Each round makes only one of the two writable for the group: first the script, then its
    // folder. Write access to the folder matters as well, since it allows the script to be
    // replaced.
    for (const QString& changed : {setUp, program.filePath("CommonFiles")}) {
        QFile::setPermissions(setUp, owners);
        QFile::setPermissions(program.filePath("CommonFiles"), owners);
        QFile::setPermissions(changed, owners | QFile::WriteGroup);
        run(Printers_Setup);
        EXPECT_THAT(ui.answer().toStdString(), testing::HasSubstr("wordt niet gestart")) << changed.toStdString();
    }
    QFile::setPermissions(program.filePath("CommonFiles"), owners);
    // The set-up runs on its own, so a wrongly started script gets a moment to leave its file
    // before the check.
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(started));
    run(Printers_Setup);
    // Waits ten seconds at most. The shell creates the file before pwd writes to it, so only the
    // line end shows that it is complete.
    for (int wait = 0; wait < 200 && !(QFile::exists(started) && readFile(started).endsWith('\n')); ++wait)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(started));
    // The temporary folder may be reached through a link, hence the canonical path.
    EXPECT_EQ(readFile(started).trimmed(), QDir(program.filePath("CommonFiles")).canonicalPath().toUtf8());
    EXPECT_EQ(ui.box(), "");
}

TEST_F(HotKeyActionsTest, EachOpensItsFormWhereTheInstallationHasIt)
{
    run(kivDigitaalArchiefOpties);
    EXPECT_EQ(ui.activeName(), "") << "nothing happens without the form";

    install("kivDigitaalArchiefOpties");
    run(kivDigitaalArchiefOpties);
    EXPECT_EQ(ui.activeName(), "kivdigitaalarchiefopties");

    install("messageserver");
    install("kivdownload");
    run(showMessageServer);
    // The form is installed by now, so it is the flag alone that holds it back.
    EXPECT_EQ(ui.activeName(), "kivdigitaalarchiefopties") << "the messages only while the message server runs";
    ctx.appl.messageserver = true;
    run(showMessageServer);
    EXPECT_EQ(ui.activeName(), "messageserver");
    run(downloadUpdate);
    EXPECT_EQ(ui.activeName(), "kivdownload");
}

} // namespace
} // namespace orbelin::test
