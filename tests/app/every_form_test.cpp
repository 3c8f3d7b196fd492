#include "app/main_menu.h"
#include "app/main_window.h"
#include "app/program_forms.h"
#include "core/appl.h"
#include "platform/db/database.h"
#include "schema/f_hfpx.h"
#include "setup/demo_firm.h"
#include "support/firm/firm.h"
#include "support/forms/form_driver.h"
#include "ui/modal.h"

#include <QAction>

#include <QMdiSubWindow>
#include <QMessageBox>

namespace orbelin::test {
namespace {

/// The smallest screen that the firm's PCs have.
constexpr QSize screen(1366, 768);

/// Forms that only a caller can open, and why they are left out here.
const QHash<QString, QString> openedByCallers = {
    {"SENDMAIL", "composes the mail that a print hands it"},
    {"KIVUPDATEMETA", "brings the database to the version that the update gives it, as it opens"},
};

/// Forms that are opened with something to show, and what they are given here.
FormArguments argumentsFor(Context& ctx, const QString& form)
{
    if (QStringList{"DOCFACT", "DOCLVB", "DOCORD"}.contains(form)) // the documents of one customer
        return {ctx.db.rows(db::Query(f_hfpx::table)).front()[f_hfpx::hf_klt]};
    if (form == "CHECKUNIQUE") // the rows of a table whose key repeats
        return {"f_arpx", "ar_grc + ar_omn"};
    return {};
}

/// Every form of the program, opened on the demo firm as a clerk would from the menu, and closed again.
class EveryForm : public FirmTest {
protected:
    EveryForm()
    {
        ctx.appl.user = "ANN";
        fillDemoFirm(ctx);
        registerProgramForms(ui.forms());
    }

    /// Answers the boxes that are waiting, and notes their texts.
    void answerBoxes(const QString& form, const QString& when)
    {
        for (int round = 0; round < 5; ++round) {
            auto* box = qobject_cast<QMessageBox*>(topModal());
            if (!box)
                return;
            findings << QString("%1 (%2): box \"%3\"").arg(form, when, box->text());
            ui.type("<Esc>");
            if (topModal() == box)
                ui.answer(box->buttons().value(0) ? box->buttons().value(0)->text().remove('&') : "OK");
        }
    }

    void checkSize(const QString& name)
    {
        KivForm* form = ui.forms().activeForm();
        if (!form)
            return;
        auto* subWindow = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        const QWidget* frame = subWindow ? static_cast<QWidget*>(subWindow) : form->window();
        const QSize size = frame->frameGeometry().size();
        if (size.width() > screen.width() || size.height() > screen.height())
            findings << QString("%1: %2 x %3").arg(name).arg(size.width()).arg(size.height());
    }

    void closeEverything(const QString& name)
    {
        for (int round = 0; round < 5 && !ui.forms().openForms().empty(); ++round) {
            KivForm* last = ui.forms().openForms().back();
            ui.run([last] { last->nvExit(); });
            answerBoxes(name, "closing");
            if (!ui.forms().openForms().empty() && ui.forms().openForms().back() == last)
                ui.run([last] { last->release(); });
        }
        while (QWidget* other = topModal()) {
            findings << QString("%1: a window \"%2\" stayed").arg(name, other->windowTitle());
            ui.run([other] { other->hide(); });
        }
    }

    QStringList findings;
    FormDriver ui{ctx, [this](FormRegistry& forms) {
                      ctx.forms = &forms;
                      return std::make_unique<MainWindow>(ctx, forms);
                  }};
};

TEST_F(EveryForm, OpensWithoutErrorAndFitsTheScreen)
{
    QStringList names = ui.forms().names();
    names.sort();
    for (const QString& name : names) {
        if (openedByCallers.contains(name))
            continue;
        SCOPED_TRACE(name.toStdString());
        ui.open(name, argumentsFor(ctx, name));
        answerBoxes(name, "opening");
        checkSize(name);
        ui.screenshot(name.toLower());
        closeEverything(name);
    }
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

TEST_F(EveryForm, TheHotKeysOfTheMenuOpenTheirForms)
{
    auto& window = dynamic_cast<MainWindow&>(ui.host());
    ui.run([&window] { window.showMainMenu(); });
    for (const MenuPad& pad : mainMenu())
        for (const MenuBar& bar : pad.popup.bars) {
            const auto* open = std::get_if<OpenForm>(&bar.action);
            if (!open || bar.shortcut.isEmpty() || !ui.forms().isRegistered(open->form))
                continue;
            SCOPED_TRACE(open->form.toStdString());
            for (const QString& before : {QString(), QString("impu")}) {
                if (!before.isEmpty())
                    ui.open(before);
                ui.press(bar.shortcut.toString());
                EXPECT_EQ(ui.activeName(), open->form)
                    << "from " << (before.isEmpty() ? "the menu" : before).toStdString();
                closeEverything(open->form);
            }
        }
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

TEST_F(EveryForm, TheRecordBarsWorkTheActiveDataForm)
{
    auto& window = dynamic_cast<MainWindow&>(ui.host());
    ui.run([&window] { window.showMainMenu(); });
    const auto choose = [&](const QString& path) {
        window.reviewMenu();
        QAction* entry = window.menuEntry(path);
        if (!entry->isEnabled())
            return false;
        ui.run([entry] { entry->trigger(); });
        return true;
    };
    ui.open("impu");
    const Value last = ui.value("rk_cod");
    EXPECT_FALSE(choose("Bestand/Bewaar Record")) << "nothing to save while browsing";
    EXPECT_FALSE(choose("Bestand/Volgende Record")) << "the form opens on the last account";
    EXPECT_TRUE(choose("Bestand/Eerste Record"));
    const Value first = ui.value("rk_cod");
    EXPECT_NE(first, last);
    EXPECT_TRUE(choose("Bestand/Volgende Record"));
    EXPECT_NE(ui.value("rk_cod"), first);

    EXPECT_TRUE(choose("Bestand/Wijzig Record"));
    EXPECT_EQ(ui.form().status(), FormStatus::Edit);
    EXPECT_FALSE(choose("Bestand/Volgende Record")) << "not while editing";
    EXPECT_TRUE(choose("Bestand/Ongedaan maken"));
    EXPECT_EQ(ui.answer("Ja"), "wenst u zeker wijzigingen ongedaan te maken ?");
    EXPECT_EQ(ui.form().status(), FormStatus::Browse);

    EXPECT_TRUE(choose("Bestand/Exit"));
    EXPECT_EQ(ui.activeName(), "");
    EXPECT_FALSE(choose("Bestand/Eerste Record"));
}

} // namespace
} // namespace orbelin::test
