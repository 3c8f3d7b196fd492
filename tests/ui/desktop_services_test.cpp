#include "platform/files/whole_file.h"
#include "support/forms/form_test.h"
#include "ui/desktop_services.h"
#include "ui/form_host.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QTemporaryDir>

namespace orbelin::test {
namespace {

class DesktopServicesTest : public FormTest {
protected:
    DesktopServicesTest()
    {
        for (const char* name : {"prijzen.csv", "lijst.txt"})
            writeFile(folder.filePath(name), "1");
    }

    void choose(const FileRequest& request)
    {
        ui.run([=, this] { chosen = xGetFile(ui.context(), request); });
    }
    /// Types the name at once: the dialog holds a button down, which makes each key stroke wait.
    void name(const QString& text)
    {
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
    name("\"prijzen.csv\" \"lijst.txt\"");
    EXPECT_EQ(chosen, folder.filePath("prijzen.csv") + ';' + folder.filePath("lijst.txt"));

    const auto back = qScopeGuard([before = QDir::currentPath()] { QDir::setCurrent(before); });
    QDir::setCurrent(folder.path());
    choose({.folder = folder.path()});
    ui.press("Esc");
    EXPECT_EQ(chosen, "");
    EXPECT_EQ(QDir::current(), QDir(ctx.appl.progdir)) << "the dossier's folder is the working folder again";
}

TEST_F(DesktopServicesTest, ALabelIsPutOnTheMainWindowAsPlainText)
{
    ui.run([this] { Screen_AddLabel(ui.context(), "Weegbrug 1 <b>", {20, 30}, 240, Qt::AlignRight, true); });
    const QList<QLabel*> labels = ui.host().area()->viewport()->findChildren<QLabel*>();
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

} // namespace
} // namespace orbelin::test
