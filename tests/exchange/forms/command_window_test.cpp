/*
 * Drives the "command" form as a user would, by typing, clicking and reading back answers, and
 * checks who may open it, what a typed line or script does, and how scripts are kept. The fixture
 * sets up a temporary program folder, a user in support mode and a small "probe" form. Scripts are
 * judged by what they leave behind: database rows, files on disk, answers shown and the shared
 * counter that rises when a watched form is reached.
 */
#include "core/appl.h"
#include "exchange/forms/register_forms.h"
#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "schema/klpx.h"
#include "schema/permis.h"
#include "support/forms/form_test.h"
#include "ui/combo_box.h"
#include "ui/controls.h"

#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

class CommandWindowTest : public FormTest {
protected:
    CommandWindowTest()
    {
        registerExchangeForms(ui.forms());
        // What a script hands a form arrives as the form's arguments.
        ui.forms().add("probe", [this](Context& user) {
            auto form = std::make_unique<KivForm>(user, FormOptions{.caption = "Proef"});
            form->setContent(Fields{{"Naam", form->label("")}});
            return form;
        });
        // Counting here lets a test prove that a script reached the form, without inspecting the
        // form itself.
        ui.forms().extend("probe", [this](KivForm&) { ++probed; });
        ctx.appl.exedir = folder.filePath("program");
        ctx.appl.tempdir = folder.filePath("temp");
        QDir().mkpath(ctx.appl.exedir);
        QDir().mkpath(ctx.appl.tempdir);
        ctx.appl.user = "ANN";
        // Support mode opens the window without any permission row, so a test about the explicit
        // right must switch this off first.
        ctx.appl.kiv = true;
    }

    // Takes the user from the context at the time of the call, so set the user before granting.
    void grant(bool active)
    {
        ctx.db.insert(db::Row(permis::table)
                          .set(permis::per_code, "COMMAND")
                          .set(permis::per_user, ctx.appl.user)
                          .set(permis::per_actief, active));
    }
    QString stored(const QString& name) const { return folder.filePath("program/dbtool_code/" + name); }
    // The placeholder makes a missing row fail as a readable mismatch.
    QString customer(const QString& code)
    {
        const std::optional<db::Row> row = ctx.db.find(klpx::tag::code, {code});
        return row ? (*row)[klpx::kl_nam] : QString("(none)");
    }

    QTemporaryDir folder;
    int probed = 0;
};

TEST_F(CommandWindowTest, OnlySupportModeOrAnActiveExplicitRightOpensIt)
{
    struct Case {
        bool support;
        // Empty means no permission row at all, which differs from a row that is present but
        // inactive.
        std::optional<bool> right;
        bool opens;
    };
    int user = 0;
    for (const Case& given :
         {Case{true, {}, true}, Case{false, {}, false}, Case{false, false, false}, Case{false, true, true}}) {
        // Each case gets its own user, U1 to U4, so the inactive row stored for U3 cannot affect
        // the active one for U4.
        ctx.appl.user = "U" + QString::number(++user);
        ctx.appl.kiv = given.support;
        if (given.right)
            grant(*given.right);
        ui.open("command");
        EXPECT_EQ(ui.activeName() == "command", given.opens) << given.support << given.right.value_or(false);
        if (given.opens)
            ui.click("Sluiten");
        else
            EXPECT_THAT(ui.answer().toStdString(), testing::HasSubstr("rechten"));
    }
}

TEST_F(CommandWindowTest, ATypedLineRunsAtOnceAndJoinsTheHistory)
{
    ui.open("command");
    ui.fill("cboCommand", "db.insert('klpx', {kl_cod = '777001', kl_nam = 'Klant ' .. db.count('klpx')})<Enter>");
    // Lua evaluates the arguments before the insert runs, so the name holds the count without the
    // new row. With 5 rows at the start the script writes "Klant 5", the table then holds 6, and 6
    // - 1 gives 5 again.
    const qint64 before = ctx.db.count(db::Query(klpx::table)) - 1;
    EXPECT_EQ(customer("777001"), "Klant " + QString::number(before));
    EXPECT_EQ(ui.text("cboCommand"), "");
    ASSERT_EQ(ui.control<ComboBox>("cboCommand").rows().size(), 1u);

    // A failing line is shown and the window stays.
    ui.fill("cboCommand", "db.count('nosuchtable')<Enter>");
    EXPECT_FALSE(ui.answer().isEmpty());
    EXPECT_EQ(ui.activeName(), "command");
    // A name that the program does not know is a failure, not an empty answer.
    ui.fill("cboCommand", "DoForm('nosuchform')<Enter>");
    EXPECT_THAT(ui.answer().toStdString(), testing::HasSubstr("nosuchform"));
    // `appl.import()` runs the procedure of that name.
    ui.forms().extend("import", [this](KivForm& form) {
        // Shares the counter with the probe form, so the totals run on: 1 after this import, 2
        // after the probe.
        ++probed;
        form.release();
    });
    ui.fill("cboCommand", "appl.import()<Enter>");
    EXPECT_EQ(probed, 1);
    // A line reaches a registered form by name, with its arguments.
    ui.fill("cboCommand", "DoForm('probe', 1, 'x')<Enter>");
    EXPECT_EQ(probed, 2);
}

TEST_F(CommandWindowTest, AFailingScriptNamesItsLineAndTheNextOpeningShowsIt)
{
    ui.open("command");
    EXPECT_TRUE(ui.isEditable("edScript"));
    // The first two lines succeed and the third does arithmetic on nil, so the report has to
    // single out the third.
    const QString script = "local n = db.count('klpx')\nlocal m = n + 1\nlocal x = nil + m\n";
    ui.control("edScript").setValue(script);
    ui.click("cmdRun");
    const QString report = ui.answer();
    EXPECT_THAT(report.toStdString(), testing::HasSubstr("\r\nline : local x = nil + m"));
    EXPECT_EQ(ui.activeName(), "command");
    ui.click("Sluiten");

    ui.open("command");
    // The text returns although it was never saved under a name.
    EXPECT_EQ(ui.text("edScript"), script);
    // Tab indents in the editor rather than leaving it.
    ui.fill("edScript", "<Tab>");
    // The focused name comes back in lower case, unlike the name used to look the control up.
    EXPECT_EQ(ui.focused(), "edscript");
    EXPECT_TRUE(ui.text("edScript").contains('\t'));
}

TEST_F(CommandWindowTest, SavingStoresAScriptThatAUserWithTheRightCanOnlyRun)
{
    ui.open("command");
    ui.control("edScript").setValue("DoForm('probe', db.count('klpx'))");
    ui.click("cmdSave");
    // Stops here if the name prompt is not in front, because the next steps type into it.
    ASSERT_EQ(ui.activeName(), "kivinputbox");
    ui.fill("txtInput", "Test");
    ui.click("ok");
    EXPECT_EQ(ui.answer(), "Bestand is bewaard");
    EXPECT_TRUE(QFile::exists(stored("Test.lua")));
    EXPECT_EQ(ui.control<ComboBox>("cboScripts").rows().size(), 1u);

    ui.click("cmdSave");
    // The slash would make the name a path into a subfolder, and it is refused.
    ui.fill("txtInput", "a/b");
    ui.click("ok");
    EXPECT_EQ(ui.answer(), "Bestandsnaam ongeldig");
    ui.click("Sluiten");

    // The window was closed first because these rights are tested on a new opening; the user stays
    // the same, so the grant applies to them.
    ctx.appl.kiv = false;
    grant(true);
    ui.open("command");
    EXPECT_FALSE(ui.isShown("cmdLoad"));
    EXPECT_FALSE(ui.isShown("cmdSave"));
#ifdef __OPTIMIZE__
    EXPECT_FALSE(ui.isEditable("edScript"));
#endif
    ui.fill("cboScripts", "Test.lua<Enter>");
    EXPECT_EQ(ui.text("edScript"), "DoForm('probe', db.count('klpx'))");
    ui.click("cmdRun");
    // The counter starts at 0 for this test, so 1 also shows that saving and loading did not run
    // the script.
    EXPECT_EQ(probed, 1);
}

} // namespace
} // namespace orbelin::test
