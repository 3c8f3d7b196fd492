#include "app/main_window.h"
#include "app/program.h"
#include "app/program_forms.h"
#include "core/appl.h"
#include "dataentry/forms/navigation_bar.h"
#include "exchange/script_approval.h"
#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "schema/klpx.h"
#include "schema/users.h"
#include "support/firm/firm.h"
#include "support/forms/form_driver.h"
#include "ui/form.h"
#include "ui/form_registry.h"
#include "ui/modal.h"
#include "ui/operation.h"

#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QTableWidget>
#include <QTreeWidget>

namespace orbelin::test {
namespace {

/// The program on a dossier whose folder `PROG` holds the firm's own scripts, stored by an administrator.
class FirmCode : public FirmTest {
protected:
    FirmCode()
    {
        ctx.db.remove(users::table, db::Expr());
        ctx.db.insert(db::Row(users::table).set(users::us_naam, "ANN").set(users::us_init, "ANN"));
        QFile settings(firm.dossier().folder() + "/MS_SYS");
        if (settings.open(QIODevice::Append))
            settings.write("MS_EENDOS=L:F\r\n");
        QDir(firm.dossier().folder()).mkpath("PROG");
    }

    /// As the code editor stores it for an administrator.
    void store(const QString& name, const QByteArray& text)
    {
        const QString path = firm.dossier().folder() + "/PROG/" + name;
        writeFile(path, text);
        exchange::recordStoredScript(ctx, path, text);
    }

    /// Logs ANN in and puts up the main window, with `settings` as the program folder's kiv.ini and `then` done
    /// between the two.
    void start(const QByteArray& settings = {}, const std::function<void()>& then = {})
    {
        writeFile(firm.programFolder() + "/kiv.ini", settings);
        ui.start([this, then] {
            program.prepare();
            while (!program.startup()) {
            }
            ASSERT_TRUE(program.openSession());
            if (then)
                then();
            program.showMainWindow();
        });
    }
    void attach() { ui.attach(*program.context(), *program.window()); }

    MainWindow& window() { return *program.window(); }
    QStringList pads()
    {
        QStringList captions;
        for (QAction* pad : window().menuBar()->actions())
            captions << pad->text().remove('&');
        return captions;
    }

    Program program{{.home = firm.programFolder(),
                     .dossier = firm.dossier().name(),
                     .userName = "ANN",
                     .registerForms = registerProgramForms},
                    firm.clock};
    FormDriver ui;
};

TEST_F(FirmCode, RunsAtTheEndOfTheStartJustBeforeTheLoopAndAtTheEnd)
{
    store("startupdos.lua", "db.insert('klpx', {kl_cod = '900001', kl_nam = 'Gestart door ' .. appl.user})\n");
    store("Screen_Setup.lua", "Screen_AddLabel('Welkom ' .. appl.username, 20, 30, 200, 0, true)\n"
                              "DoForm('klanten')\n");
    start();
    ASSERT_TRUE(program.appl().loginok);
    EXPECT_EQ(ctx.db.lookup(klpx::tag::code, {"900001"}, klpx::kl_nam), "Gestart door ANN");

    QStringList labels;
    for (const QLabel* label : window().area()->viewport()->findChildren<QLabel*>())
        if (label->property("tag") == "Screen")
            labels << label->text();
    EXPECT_EQ(labels, QStringList{"Welkom ANN"});
    EXPECT_TRUE(program.context()->forms->isOpen("klanten"));
    attach();
    ui.type("<End>");

    store("cleanup.lua", "db.delete('klpx', {kl_cod = '900001'})\n");
    EXPECT_TRUE(program.endSession());
    EXPECT_FALSE(ctx.db.find(klpx::tag::code, {"900001"})) << "the last step of the end";
}

TEST_F(FirmCode, RunsWhenAFailureAbandonsTheRunningWork)
{
    store("cancel.lua", "db.insert('klpx', {kl_cod = '900002', kl_nam = 'Afgebroken'})\n");
    start();
    ASSERT_TRUE(program.appl().loginok);
    attach();
    ui.run([this] { runOperation(*program.context(), "test", [] {}); });
    EXPECT_FALSE(ctx.db.find(klpx::tag::code, {"900002"})) << "not after work that went well";
    ui.run([this] { runOperation(*program.context(), "test", [] { throw std::runtime_error("kapot"); }); });
    EXPECT_TRUE(ui.answer().contains("kapot")) << "the user is told first";
    EXPECT_EQ(ctx.db.lookup(klpx::tag::code, {"900002"}, klpx::kl_nam), "Afgebroken");
    EXPECT_TRUE(program.endSession());
}

TEST_F(FirmCode, RunsOnlyWhatAnAdministratorStored)
{
    store("startupdos.lua", "db.insert('klpx', {kl_cod = '900001', kl_nam = 'Eerste'})\n");
    // Changed outside the program after it was stored.
    writeFile(firm.dossier().folder() + "/PROG/startupdos.lua", "db.delete('klpx', {})\n");
    const QString customer = "000777";
    ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, customer));
    start();
    EXPECT_TRUE(ui.answer().contains("werd niet door een beheerder bewaard"));
    ASSERT_TRUE(program.appl().loginok) << "the session goes on without it";
    EXPECT_TRUE(ctx.db.find(klpx::tag::code, {customer}));
    EXPECT_TRUE(program.endSession());
}

TEST_F(FirmCode, TheUsersMenuProgramAddsItsPadsAfterTheMainMenu)
{
    store("extra.lua", "MenuPad('E&xtra')\n"
                       "MenuBar('Klanten', 'klanten')\n"
                       "MenuBar('-')\n"
                       "MenuBar('Onbekend', 'geen_scherm')\n");
    start("USERMENU=extra\r\n");
    ASSERT_TRUE(program.appl().loginok);
    EXPECT_EQ(pads().size(), 11);
    EXPECT_EQ(pads().back(), "Extra");
    ASSERT_NE(window().menuEntry("Extra/Klanten"), nullptr);
    window().reviewMenu();
    EXPECT_TRUE(window().menuEntry("Extra/Klanten")->isEnabled());
    EXPECT_FALSE(window().menuEntry("Extra/Onbekend")->isEnabled()) << "a form that the program does not know";
    attach();
    ui.run([this] { window().menuEntry("Extra/Klanten")->trigger(); });
    EXPECT_EQ(ui.activeName(), "klanten");
    ui.type("<End>");
    EXPECT_TRUE(program.endSession());
}

TEST_F(FirmCode, NoUsersMenuRunsWhereTheInstallationOnlyKeepsAccounts)
{
    start("USERMENU=test\r\nBOEK=YES\r\n");
    ASSERT_TRUE(program.appl().loginok);
    EXPECT_FALSE(pads().contains("submenu1")) << "an installation that only keeps accounts runs no user's menu";
    EXPECT_TRUE(program.endSession());
}

TEST_F(FirmCode, TheTestMenusBarsDoNothing)
{
    start("USERMENU=TEST\r\n");
    ASSERT_TRUE(program.appl().loginok);
    EXPECT_EQ(pads().back(), "submenu1");
    ASSERT_NE(window().menuEntry("submenu1/keuze 2"), nullptr);
    attach();
    ui.run([this] { window().menuEntry("submenu1/keuze 1")->trigger(); });
    EXPECT_EQ(ui.activeName(), "");
    EXPECT_TRUE(program.endSession());
}

TEST_F(FirmCode, TheFifthGenerationKeepsTheNavigationToolbarWithoutTheFormMain)
{
    start();
    EXPECT_TRUE(window().navigation().isVisible());
    EXPECT_FALSE(program.context()->forms->isOpen("main"));
    EXPECT_TRUE(program.endSession());
}

TEST_F(FirmCode, TheSixthGenerationOpensTheFormMain)
{
    // Nothing in the program sets it; a program of that generation would.
    start({}, [this] { program.appl().interfaceversie = Decimal(6); });
    ASSERT_TRUE(program.appl().loginok);
    EXPECT_FALSE(window().navigation().isVisible());
    KivForm* main = program.context()->forms->find("main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->caption(), "KIV BVBA");
    EXPECT_TRUE(main->isWindow()) << "a window of its own";
    EXPECT_TRUE(main->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(program.endSession());
}

TEST_F(FirmCode, AltF9ShowsTheLiveFormsAndControlsWithTheirProperties)
{
    start();
    attach();
    ui.type("<Ctrl+F6>");
    ASSERT_EQ(ui.activeName(), "klanten");
    ui.type("<Alt+F9>");
    auto* inspector = dynamic_cast<KivForm*>(topModal());
    ASSERT_NE(inspector, nullptr);
    EXPECT_EQ(inspector->caption(), "Object inspector");
    auto* tree = inspector->findChild<QTreeWidget*>();
    auto* table = inspector->findChild<QTableWidget*>();
    ASSERT_TRUE(tree && table);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "KLANTEN");
    // Each control stands under the page on which it stands, by its own name; its path is told beside it.
    const QList<QTreeWidgetItem*> names = tree->findItems("KL_NAM", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(names.size(), 1);
    QStringList branch;
    for (const QTreeWidgetItem* item = names.front(); item; item = item->parent())
        branch.prepend(item->text(0));
    EXPECT_EQ(branch.join('.'), "KLANTEN.PAGES.GEGEVENS.KL_NAM");
    EXPECT_TRUE(tree->findItems("KLANTEN.", Qt::MatchStartsWith | Qt::MatchRecursive).isEmpty()) << "no path";
    EXPECT_TRUE(tree->findItems("", Qt::MatchExactly | Qt::MatchRecursive).isEmpty()) << "nothing without a name";
    const auto property = [&](const QString& name) {
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 0)->text() == name)
                return table->item(row, 1)->text();
        return QString();
    };
    EXPECT_EQ(property("Opschrift"), program.context()->forms->find("klanten")->caption());
    ui.type("<Down>");
    EXPECT_EQ(property("Pad"), inspector->findControl("objecten")->value().toString()) << "the chosen control's";
    EXPECT_TRUE(property("Pad").startsWith("KLANTEN."));
    EXPECT_FALSE(property("Klasse").isEmpty());
    EXPECT_FALSE(inspector->findControl("cmdEigenschappen")->isShown()) << "only in design mode";
    ui.type("<Esc>");
    EXPECT_EQ(topModal(), nullptr);
    EXPECT_EQ(ui.activeName(), "klanten");

    program.appl().allowpropchange = true;
    ui.type("<Alt+F9>");
    inspector = dynamic_cast<KivForm*>(topModal());
    ASSERT_NE(inspector, nullptr) << "it opens again";
    EXPECT_TRUE(inspector->findControl("cmdEigenschappen")->isShown()) << "in design mode the property editor is near";
    ui.type("<Esc>");
    ui.type("<End>");
    EXPECT_TRUE(program.endSession());
}

} // namespace
} // namespace orbelin::test
