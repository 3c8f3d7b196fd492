#include "core/appl.h"
#include "exchange/forms/register_forms.h"
#include "platform/db/database.h"
#include "schema/agpx.h"
#include "support/forms/form_test.h"
#include "ui/form_host.h"
#include "ui/list_box.h"

#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>

namespace orbelin::test {
namespace {

class AgentDatasetFormTest : public FormTest {
protected:
    AgentDatasetFormTest()
    {
        registerExchangeForms(ui.forms());
        ctx.appl.exedir = folder.path();
        for (const auto& [code, old, name] :
             {std::tuple{"000001", "001", "BINNENDIENST"}, {"000002", "002", "CLAEYS"}, {"000003", "003", "LAMBOTTE"}})
            ctx.db.insert(db::Row(agpx::table).set(agpx::ag_cod, code).set(agpx::ag_oud, old).set(agpx::ag_naam, name));
    }

    QStringList dossiers() const { return QDir(folder.path()).entryList({"AGENT*"}, QDir::Dirs); }

    /// Counts the requests to close the main window, which is how the program is ended, and turns them down.
    struct EndWatch : QObject {
        int asked = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() != QEvent::Close)
                return false;
            ++asked;
            event->ignore();
            return true;
        }
    };

    QTemporaryDir folder;
};

TEST_F(AgentDatasetFormTest, OnlyTheAgentsChosenGetADossier)
{
    EndWatch ending;
    ui.host().installEventFilter(&ending);
    // The list opens with nobody chosen, even where its first row has the focus; the program ends all the same.
    ui.open("expagt");
    ui.click("OK");
    EXPECT_TRUE(dossiers().isEmpty()) << dossiers().join(' ').toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(ending.asked, 1);

    ui.open("expagt");
    QListWidget* list = ui.control<KivList>("lstAgenten").listWidget();
    const QList<QListWidgetItem*> found = list->findItems("LAMBOTTE", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    found[0]->setSelected(true);
    ui.click("OK");
    EXPECT_EQ(dossiers(), QStringList{"AGENT003.DOS"});
    QCoreApplication::processEvents();
    EXPECT_EQ(ending.asked, 2);
    ui.host().removeEventFilter(&ending);
}

} // namespace
} // namespace orbelin::test
