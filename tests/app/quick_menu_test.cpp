/*
 * Tests the quick menu from the text of a command to the saved list of a user. Command lines are
 * parsed and checked against rights, an import fills the catalogue in the menu table, and the
 * entries of a user refer to that catalogue by code. The last test goes through the definition
 * window and reads the result back from the database.
 */
#include "app/quick_menu.h"
#include "app/quick_menu_definition.h"
#include "core/appl.h"
#include "platform/db/database.h"
#include "platform/files/cp1252.h"
#include "schema/menu.h"
#include "schema/permis.h"
#include "support/forms/form_test.h"
#include "ui/controls.h"
#include "ui/list_box.h"

#include <QListWidget>
#include <QTemporaryDir>

namespace orbelin::test {
namespace {

using quickmenu::Command;

// Only the form systeem is registered here, so a command for another form parses but may not run.
// ANN is the current user for rights and conditions.
class QuickMenuTest : public FormTest {
protected:
    QuickMenuTest()
    {
        ctx.appl.user = "ANN";
        ui.forms().add("systeem", [](Context& user) {
            auto form = std::make_unique<KivForm>(user, FormOptions{.caption = "Proef"});
            form->setContent(Fields{{"Naam", form->label("")}});
            return form;
        });
    }

    // Goes through a real file in code page 1252, as importFile takes a path. What earlier calls
    // imported stays in the menu table.
    quickmenu::ImportResult import(const QStringList& lines)
    {
        cp1252::writeLines(folder.path() + "/menu.txt", lines);
        return quickmenu::importFile(ui.context(), folder.path() + "/menu.txt");
    }

    QStringList labelsOf(const std::vector<quickmenu::Entry>& entries)
    {
        QStringList labels;
        for (const quickmenu::Entry& entry : entries)
            labels << entry.label;
        return labels;
    }

    QTemporaryDir folder;
};

TEST_F(QuickMenuTest, ACommandOpensAFormOrRunsAListedProcedure)
{
    // Renders a command as one text: kind, name, a bar and the arguments. A command without
    // arguments therefore ends in a bar, and a refused one gives a dash.
    const auto parsed = [](const QString& text) -> QString {
        const std::optional<Command> command = quickmenu::parse(text);
        if (!command)
            return "-";
        return (command->kind == Command::Kind::Form ? "form " : "do ") + command->name + "|" +
               command->arguments.join("|");
    };
    EXPECT_EQ(parsed("form Systeem"), "form systeem|");
    EXPECT_EQ(parsed("form factuur \"F\""), "form factuur|F");
    EXPECT_EQ(parsed("do kivopties"), "do kivopties|");
    EXPECT_EQ(parsed("do ERASE('*.*')"), "-");
    EXPECT_EQ(parsed("do quit"), "-") << "only the listed procedures";
    EXPECT_EQ(parsed("RUN /N cmd.exe"), "-");
    EXPECT_EQ(parsed("form factuur \"F"), "-");
    EXPECT_EQ(parsed("form klanten; DELETE ALL"), "-");
}

TEST_F(QuickMenuTest, TheModuleRightOfTheMenuHolds)
{
    const Command settings = quickmenu::parse("form systeem").value();
    EXPECT_TRUE(quickmenu::mayRun(ui.context(), settings));
    EXPECT_FALSE(quickmenu::mayRun(ui.context(), quickmenu::parse("form klanten").value())) << "not registered";
    using namespace permis;
    // The same command was allowed just before, so this row alone makes the difference.
    ctx.db.insert(db::Row(table).set(per_code, "INSTEL").set(per_user, "ANN").set(per_actief, false));
    EXPECT_FALSE(quickmenu::mayRun(ui.context(), settings));
    EXPECT_FALSE(quickmenu::run(ui.context(), settings));
    EXPECT_EQ(ui.activeName(), "");
}

TEST_F(QuickMenuTest, ImportFillsTheCatalogue)
{
    const quickmenu::ImportResult result = import({
        "* comment",
        "sys;Instellingen;form systeem;;1",
        "opt;\"Opties\";do kivopties;;2",
        "bad;Wissen;ERASE *.*;;3",
        "nul;Nul;form systeem;;0",
        "leeg;;form systeem;;4",
        "hide;Verborgen;form systeem;appl.user = \"ANN\";5",
    });
    // Taken are sys, opt and hide. Skipped are bad for its command, nul for its number 0 and leeg
    // for its empty label. The comment line counts as neither.
    EXPECT_EQ(result.taken, 3);
    EXPECT_EQ(result.skipped, 3);
    EXPECT_EQ(labelsOf(quickmenu::catalogue(ui.context())), QStringList({"Instellingen", "Opties"}))
        << "a command whose condition holds is not offered";

    import({"SYS;Systeem;form systeem;;9"});
    EXPECT_EQ(ctx.db.lookup(menu::tag::menucode, {"*SYSTEEM", "SYS"}, menu::mn_label), "Systeem")
        << "a code in small letters replaces the same code";
    // Still three rows: SYS was replaced, not added.
    EXPECT_EQ(ctx.db.count(db::Query(menu::table)), 3);
}

TEST_F(QuickMenuTest, EntriesOfAllUsersComeFirst)
{
    import({"sys;Instellingen;form systeem;;1", "opt;Opties;do kivopties;;2"});
    // GONE is not in the catalogue, so it is saved here but gives no entry below.
    quickmenu::saveEntries(ui.context(), "ANN", {"SYS", "GONE"});
    quickmenu::saveEntries(ui.context(), "*ALLUSERS", {"OPT"});
    EXPECT_EQ(labelsOf(quickmenu::entriesOf(ui.context(), "ANN")), QStringList({"Opties", "Instellingen"}));
    EXPECT_EQ(labelsOf(quickmenu::entriesOf(ui.context(), "BOB")), QStringList({"Opties"}));
}

TEST_F(QuickMenuTest, TheDefinitionSavesTheDraggedOrderOfLinesThatShowTheSamePrompt)
{
    registerQuickMenuDefinition(ui.forms());
    // Two commands of the catalogue that show the same prompt.
    import({"sys;Instellingen;form systeem;;1", "opt;Opties;do kivopties;;2", "zel;Opties;form systeem;;3"});
    quickmenu::saveEntries(ui.context(), "ANN", {"OPT", "ZEL"});
    ui.openModal("kivmenudefine");
    KivList& personal = ui.control<KivList>("lstPersoonlijk");
    // One command may be added twice.
    for (int times = 0; times < 2; ++times) {
        // The index counts from 1, so this picks the first command, SYS.
        ui.run([&] { ui.control<KivList>("lstCommando").setListIndex(1); });
        ui.click("cmdAdd");
    }
    EXPECT_EQ(personal.listWidget()->count(), 4);
    ui.run([&] {
        QListWidget* lines = personal.listWidget();
        // The lines stand as OPT, ZEL, SYS, SYS. Taking out the last and inserting it at 0 gives
        // SYS, OPT, ZEL, SYS.
        lines->insertItem(0, lines->takeItem(3)); // dragged to the top
    });
    ui.click("ok");
    QStringList codes;
    for (const quickmenu::Entry& entry : quickmenu::entriesOf(ui.context(), "ANN"))
        codes << entry.code;
    // Codes are compared because OPT and ZEL show the same prompt, so labels could not reveal a
    // swap of the two.
    EXPECT_EQ(codes, QStringList({"SYS", "OPT", "ZEL", "SYS"}));
}

} // namespace
} // namespace orbelin::test
