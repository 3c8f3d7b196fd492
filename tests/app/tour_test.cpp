#include "app/main_window.h"
#include "app/program_forms.h"
#include "core/appl.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "schema/f_pjhpx.h"
#include "schema/pjrub.h"
#include "setup/credentials.h"
#include "setup/demo_firm.h"
#include "support/firm/firm.h"
#include "support/forms/form_driver.h"

#include <QApplication>
#include <QMenu>
#include <QTabBar>
#include <QTemporaryDir>

namespace orbelin::test {
namespace {

/// The README's five-minute tour on the demo firm, key by key as it stands there.
class Tour : public FirmTest {
protected:
    Tour()
    {
        ctx.appl.user = "DEMO";
        fillDemoFirm(ctx);
        addFirstUser(ctx.db, {.name = "DEMO", .initials = "DEM"});
        registerProgramForms(ui.forms());
        ui.run([this] { dynamic_cast<MainWindow&>(ui.host()).showMainMenu(); });
        ctx.sysvar.pdfprinter_map = printer.path();
    }

    /// The page in front on the active window.
    QString page() const
    {
        for (const QTabBar* tabs : ui.form().findChildren<QTabBar*>())
            if (tabs->isVisible())
                return tabs->tabText(tabs->currentIndex()).remove('&');
        return {};
    }
    static QString pad()
    {
        const auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return popup ? popup->title().remove('&') : QString();
    }

    QTemporaryDir printer;
    FormDriver ui{ctx, [this](FormRegistry& forms) {
                      ctx.forms = &forms;
                      return std::make_unique<MainWindow>(ctx, forms);
                  }};
};

TEST_F(Tour, EveryKeyOfTheReadmeDoesWhatItSays)
{
    // The customers: a number and Enter, the next one, the pages that share a letter, End.
    ui.type("<Ctrl+F6>");
    ASSERT_EQ(ui.activeName(), "klanten");
    ui.type("1<Enter>");
    EXPECT_EQ(ui.value("kl_cod"), Value("000001"));
    ui.type("<Ctrl+Right>");
    EXPECT_NE(ui.value("kl_cod"), Value("000001")) << "the next customer in the window's order";
    ui.type("<Alt+L>");
    EXPECT_EQ(page(), "Levering");
    ui.type("<Alt+L>");
    EXPECT_EQ(page(), "Lobrak");
    ui.type("<Alt+K>");
    EXPECT_EQ(page(), "Kontakt");
    ui.type("<F5><Enter>");
    ui.type("<Esc>");
    EXPECT_EQ(ui.answer("Ja"), "wenst u zeker wijzigingen ongedaan te maken ?");
    ui.type("<End>");
    EXPECT_EQ(ui.activeName(), "");

    ui.type("<Ctrl+F8><Ctrl+Tab>");
    ASSERT_EQ(ui.activeName(), "artikels");
    EXPECT_NE(page(), "Gegevens");
    ui.type("<End><F12>");
    ASSERT_EQ(ui.activeName(), "conprz");
    ui.type("<Esc>");
    EXPECT_EQ(ui.activeName(), "");

    // A project with a module, which every order needs: the firm's fixed services become its modules.
    const qint64 projects = ctx.db.count(db::Query(f_pjhpx::table));
    ui.type("<Alt+P>p");
    ASSERT_EQ(ui.activeName(), "projecten");
    ui.type("<F5><Enter>");
    ui.type("Verlichting magazijn<Tab>1<Tab>");
    EXPECT_EQ(ui.value("ph_klt"), Value("000001"));
    ui.type("<Ctrl+Tab><Ctrl+Tab>");
    EXPECT_EQ(page(), "Diensten");
    ui.type("<Alt+V><PgDown>");
    EXPECT_EQ(ui.box(), "");
    EXPECT_EQ(ctx.db.count(db::Query(f_pjhpx::table)), projects + 1);
    const db::Row project = ctx.db.first(db::Query(f_pjhpx::table).orderBy({db::descending(f_pjhpx::ph_nr)})).value();
    EXPECT_EQ(project[f_pjhpx::ph_klt], "000001");
    EXPECT_TRUE(ctx.db.exists(db::Query(pjrub::table).where(pjrub::pr_pj == project[f_pjhpx::ph_nr])));
    ui.type("<End>");
    EXPECT_EQ(ui.activeName(), "");

    // An order of 12 of an article, for that project, saved with its slip.
    // The demo gives Ctrl+F9 to its messages, so the tour reaches the orders through the menu.
    ui.type("<Alt+K>o<Enter><F5>");
    ASSERT_EQ(ui.activeName(), "order");
    ui.type("1<Enter><Alt+P><F2><Enter>");
    EXPECT_EQ(ctx.db.lookup(f_pjhpx::tag::code, {ui.value("ho_pj").text()}, f_pjhpx::ph_klt), "000001")
        << "the customer's own projects come first";
    ui.type("<Alt+D>");
    ui.type("bu<Enter>AFT100<Enter><Tab>12<Enter><Enter>");
    ui.type("<PgDown>");
    EXPECT_EQ(ui.box(), "Wenst u een magazijnbon aan te maken uit dit order ?");
    ui.type("<Alt+J>");
    EXPECT_TRUE(ui.notice().startsWith("Magazijnbon ")) << ui.notice().toStdString();

    // Alt+K turns to the order's page "Klant" first, then opens the menu.
    ui.type("<Alt+K>");
    EXPECT_EQ(page(), "Klant");
    EXPECT_EQ(pad(), "");
    ui.type("<Alt+K>");
    EXPECT_EQ(pad(), "KlantenAdmin");
    ui.type("m");
    ASSERT_EQ(ui.activeName(), "magbon");
    ui.type("<Alt+M>");
    EXPECT_EQ(ui.box(), "Wenst U zeker een leveringsbon aan te maken ?");
    ui.type("<Alt+J>");
    ASSERT_EQ(ui.activeName(), "levbon");

    ui.type("<Alt+K><Alt+K>fff<Enter>");
    ASSERT_EQ(ui.activeName(), "levfact");
    ui.type("1<Tab><Alt+O>");
    EXPECT_EQ(ui.box(), "De facturen zijn aangemaakt!");
    ui.type("<Enter>");
    EXPECT_EQ(ui.activeName(), "factuur");

    ui.type("<Alt+K><Alt+K>");
    ASSERT_EQ(pad(), "KlantenAdmin");
    for (int step = 0; step < 4; ++step) {
        const auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (popup->activeAction() && popup->activeAction()->text().remove('&') == "Overboeken facturen")
            break;
        ui.type("o");
    }
    ui.type("<Enter>");
    EXPECT_EQ(ui.activeName(), "updboek");
}

} // namespace
} // namespace orbelin::test
