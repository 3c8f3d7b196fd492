/*
 * Drives the dialogs that define one table's export and import, and checks what they leave in the
 * expimp table and on disk. A definition is a head row of type ET or IT with field rows of type EF
 * or IF, tied together by definition name and table. The tests put such rows in place before
 * opening the editor, act on its pages, and compare the stored rows after cmdBewaren. The program
 * folder is a temporary directory, so file names without a folder and the scripts under Export and
 * Import stay inside it.
 */
#include "core/appl.h"
#include "core/expression_library.h"
#include "exchange/definition_editing.h"
#include "exchange/forms/register_forms.h"
#include "exchange/runners.h"
#include "platform/db/database.h"
#include "platform/expr/expression.h"
#include "platform/expr/scope.h"
#include "platform/files/table_file.h"
#include "platform/files/whole_file.h"
#include "schema/expimp.h"
#include "schema/usergrp.h"
#include "support/forms/form_test.h"
#include "ui/combo_box.h"
#include "ui/grid/grid.h"
#include "ui/list_box.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

using namespace expimp;

class DefinitionEditorTest : public FormTest {
protected:
    DefinitionEditorTest()
    {
        // Forms are opened by name, so they have to be registered before a test calls ui.open.
        registerExchangeForms(ui.forms());
        ctx.appl.progdir = folder.path();
    }

    // The arguments are the table, its key field, its index, the base code and the definition
    // name. On a save the middle three end up in ei_maincode, ei_mainindex and ei_bstcode of the
    // import head.
    void openEditor() { ui.open("kivimportexport", {"klpx", "kl_cod", "code", "KLANT", "STANDAARD"}); }

    // Gives the first match only, so several EF rows need rows() instead. The default empty field
    // fits the heads and the export fields, which are stored here without ei_field; an IF row has
    // to be asked for by its field name. A miss gives a fresh row whose isStored() is false, so a
    // test must assert that before it trusts the values.
    db::Row row(const QString& kind, const QString& field = "")
    {
        const std::optional<db::Row> found =
            ctx.db.first(db::Query(tag::code, {QString("STANDAARD"), kind, QString("KLPX")}).where(ei_field == field));
        return found ? *found : db::Row(table);
    }
    std::vector<db::Row> rows(const QString& kind)
    {
        return ctx.db.rows(db::Query(tag::code, {QString("STANDAARD"), kind, QString("KLPX")}));
    }
    // Columns count from zero: in grdExport 0 is the description and 1 the expression, while in
    // grdImport 1 is the field name.
    QStringList shown(const QString& grid, int column) { return ui.control<KivBrowse>(grid).texts(column); }

    // Leaves ei_field and ei_filetype unset. Several export fields therefore differ only in
    // description, expression and positions.
    void storeExportField(const QString& comment, const QString& expression, int from, int to)
    {
        ctx.db.insert(db::Row(table)
                          .set(ei_definitie, "STANDAARD")
                          .set(ei_type, "EF")
                          .set(ei_table, "KLPX")
                          .set(ei_select, true)
                          .set(ei_comment, comment)
                          .set(ei_expr, expression)
                          .set(ei_from, Decimal(from))
                          .set(ei_to, Decimal(to)));
    }

    // Destroyed before the members of the base class, as derived members go first, so the
    // directory is already gone when the base fixture is torn down.
    QTemporaryDir folder;
};

TEST_F(DefinitionEditorTest, SavingAtOnceMakesBothTableRowsThatTheRunnersList)
{
    // Nothing is stored for KLPX yet: opening the editor and saving untouched must be enough to
    // create both heads.
    openEditor();
    ui.click("cmdBewaren");
    EXPECT_NE(ui.activeName(), "kivimportexport");
    const db::Row exportHead = row("ET");
    const db::Row importHead = row("IT");
    ASSERT_TRUE(exportHead.isStored());
    ASSERT_TRUE(importHead.isStored());
    EXPECT_EQ(exportHead[ei_tablename], "");
    EXPECT_EQ(exportHead[ei_seperator], ";");
    EXPECT_EQ(importHead[ei_maincode], "kl_cod");
    EXPECT_EQ(importHead[ei_mainindex], "code");
    EXPECT_EQ(importHead[ei_bstcode], "KLANT");
    ASSERT_EQ(exchange::exportRows(ctx).size(), 1u);
    ASSERT_EQ(exchange::importRows(ctx).size(), 1u);

    // A second save rewrites the rows in place.
    openEditor();
    // The first save left ei_tablename empty, yet the reopened editor shows the table name in its
    // place.
    EXPECT_EQ(ui.text("txtOmschrijving"), "klpx");
    ui.fill("txtOmschrijving", "Klanten<Tab>");
    ui.click("cmdBewaren");
    EXPECT_EQ(rows("ET").size(), 1u);
    // The description was filled in once but has to reach the import head as well as the export
    // head.
    EXPECT_EQ(row("IT")[ei_tablename], "Klanten");
}

TEST_F(DefinitionEditorTest, TheSaveNumbersTheFieldsOfAnyButTheFixedWidthAndKeepsEachImportSourceColumn)
{
    // File type 1 is the fixed-width one, where from and to are character positions. The test
    // later switches to CSV, where only the order of the fields counts.
    ctx.db.insert(db::Row(table)
                      .set(ei_definitie, "STANDAARD")
                      .set(ei_type, "ET")
                      .set(ei_table, "KLPX")
                      .set(ei_filetype, Decimal(1)));
    // Stored out of order: the fixed-width list comes back by first position.
    storeExportField("Naam", "kl_nam", 7, 30);
    storeExportField("Code", "kl_cod", 1, 6);
    // A table-type import file offers its columns as the source of each import row.
    TableFile::create(folder.filePath("klanten.dbf"), {{"CODE", 'C', 6}, {"NAAM", 'C', 40}}, QDate(2026, 1, 5));
    ctx.db.insert(db::Row(table)
                      .set(ei_definitie, "STANDAARD")
                      .set(ei_type, "IT")
                      .set(ei_table, "KLPX")
                      .set(ei_filename, "klanten.dbf")
                      .set(ei_filetype, Decimal(3)));
    // Position 2 on the only import field is deliberate: renumbering from 1, as the export fields
    // get, would change it and show up at the end.
    ctx.db.insert(db::Row(table)
                      .set(ei_definitie, "STANDAARD")
                      .set(ei_type, "IF")
                      .set(ei_table, "KLPX")
                      .set(ei_field, "KL_NAM")
                      .set(ei_select, true)
                      .set(ei_from, Decimal(2))
                      .set(ei_veldnaam, "NAAM"));
    openEditor();
    ui.click("Export_Definities");
    EXPECT_EQ(shown("grdExport", 0), (QStringList{"Code", "Naam"}));
    ui.click("PAGES.IMPORTEREN");
    EXPECT_EQ(shown("grdImport", 1), (QStringList{"KL_NAM"}));
    ui.fill("grdImport", "<Enter>");
    ASSERT_EQ(ui.activeName(), "kivimportdetails");
    EXPECT_EQ(ui.text("cboImportkolom"), "NAAM");
    // Three entries for two columns: the one at index 0 is extra, so CODE is at 1 and NAAM at 2.
    ASSERT_EQ(ui.control<ComboBox>("cboImportkolom").rows().size(), 3u);
    EXPECT_EQ(ui.control<ComboBox>("cboImportkolom").rows()[1].text, "CODE");
    ui.click("cancel");
    ui.click("Export_Instellingen");
    // The type is changed only after the lists were loaded by position, so the save has to
    // renumber in the order shown, not in the order of insertion.
    ui.fill("cboExportType", "CSV<Tab>");
    ui.click("cmdBewaren");

    const std::vector<db::Row> fields = rows("EF");
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0][ei_comment], "Code");
    // Code had 1 to 6 and Naam 7 to 30. As CSV they become 1 and 2, with the end position cleared
    // to 0, and the field rows take over file type 2 from the head.
    EXPECT_EQ(fields[0][ei_from], Decimal(1));
    EXPECT_EQ(fields[0][ei_to], Decimal(0));
    EXPECT_EQ(fields[1][ei_from], Decimal(2));
    EXPECT_EQ(fields[1][ei_filetype], Decimal(2));
    EXPECT_EQ(row("IF", "KL_NAM")[ei_veldnaam], "NAAM");
    EXPECT_EQ(row("IF", "KL_NAM")[ei_from], Decimal(2));
}

TEST_F(DefinitionEditorTest, AWeighingTableOffersItsVariablesToAnExportField)
{
    ui.open("kivimportexport", {"weeg", "wg_nr", "nr", "WEGING", "STANDAARD"});
    ui.click("Export_Definities");
    ui.click("cmdExToevoegen");
    ASSERT_EQ(ui.activeName(), "kivimportexportdetails");
    ASSERT_TRUE(ui.isEditable("cmdVr"));
    ui.click("cmdVr");
    ASSERT_EQ(ui.activeName(), "kivimportexportweegvar");
    EXPECT_TRUE(ui.form().window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ui.click("cancel");
    EXPECT_EQ(ui.text("txtExpressie"), "") << "a cancelled list chooses nothing";
    ui.click("cmdVr");
    QListWidget* list = ui.control<KivList>("lstWeegVar").listWidget();
    // Exactly one match is asserted first, because found[0] below would be out of bounds on an
    // empty list.
    const QList<QListWidgetItem*> found = list->findItems("wg_nr", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    ui.run([&] { list->setCurrentItem(found[0]); });
    ui.click("OK");
    EXPECT_EQ(ui.text("txtExpressie"), "weegvar(\"wg_nr\")");

    // The expression gives the variable of the record at hand.
    expr::Variables record;
    // The record holds the variable under a leading dot, while weegvar names it without one. The
    // value is text, so the leading zeros must survive.
    record.set(".wg_nr", QString("000123"));
    EXPECT_EQ(expr::Expression(ui.text("txtExpressie"), libraryFunctions(ctx)).evaluate(record).text(), "000123");
    EXPECT_TRUE(weighingVariables(ctx, "klpx").isEmpty());
}

TEST_F(DefinitionEditorTest, FieldRowsAreAddedEditedMovedAndRemovedInTheLists)
{
    storeExportField("Code", "kl_cod", 1, 0);
    openEditor();
    ui.click("Export_Definities");
    ui.click("cmdExToevoegen");
    ASSERT_EQ(ui.activeName(), "kivimportexportdetails");
    // Only the table and spreadsheet types have column types; no type is chosen yet.
    EXPECT_FALSE(ui.isEditable("spnLengte"));
    EXPECT_FALSE(ui.isEditable("spnVan"));
    EXPECT_FALSE(ui.isEditable("cmdVr"));
    ui.fill("txtOmschrijving", "Naam<Tab>");
    ui.click("cmdFx");
    ASSERT_EQ(ui.activeName(), "kivexpressie");
    // The open parenthesis makes this invalid. The refusal has to keep the expression dialog open,
    // since the next lines correct the text in the same control.
    ui.control("edExpressie").setValue("KLPX.KL_NAM + (");
    ui.click("OK");
    EXPECT_THAT(ui.answer().toStdString(), testing::HasSubstr("Ongeldige expressie"));
    ui.control("edExpressie").setValue("Trim(KLPX.KL_NAM)");
    ui.click("OK");
    // An accepted expression is normalised: the prefix of the definition's own table is dropped
    // and the names become lower case, so Trim(KLPX.KL_NAM) turns into trim(kl_nam).
    EXPECT_EQ(ui.text("txtExpressie"), "trim(kl_nam)");
    ui.click("OK");
    EXPECT_EQ(shown("grdExport", 1), (QStringList{"kl_cod", "trim(kl_nam)"}));

    // A row added and left by a cancelled dialog stays, empty.
    ui.click("cmdExToevoegen");
    ui.click("cancel");
    EXPECT_EQ(shown("grdExport", 0), (QStringList{"Code", "Naam", ""}));
    // Removes the empty row just added. Naam is then current, which is why Ctrl+Up puts it above
    // Code.
    ui.click("cmdExVerwijderen");
    // The order of the list is that of the file: Ctrl+Up moves the current row.
    ui.fill("grdExport", "<Ctrl+Up>");
    EXPECT_EQ(shown("grdExport", 0), (QStringList{"Naam", "Code"}));
    // So does dragging it with the mouse onto another row.
    GridView& view = ui.control<KivBrowse>("grdExport").view();
    // Press and release without a move in between are enough: Code goes from row 1 to row 0.
    ui.run([&view] {
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, view.cellRect(1, 0).center());
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, view.cellRect(0, 0).center());
    });
    EXPECT_EQ(shown("grdExport", 0), (QStringList{"Code", "Naam"}));
    ui.run([&view] {
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, view.cellRect(0, 0).center());
        // Released over another column on purpose: only the row under the pointer decides where
        // the dragged row lands.
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, view.cellRect(1, 1).center());
    });
    EXPECT_EQ(shown("grdExport", 0), (QStringList{"Naam", "Code"}));

    ui.click("PAGES.IMPORTEREN");
    ui.click("cmdImToevoegen");
    ASSERT_EQ(ui.activeName(), "kivimportdetails");
    EXPECT_TRUE(ui.isEditable("spnVan"));
    ui.fill("txtImportveld", "kl_nam<Tab>");
    // Typed straight into the field instead of through the expression dialog, so it is stored as
    // written, capital included.
    ui.fill("txtExpressie", "Upper($)<Tab>");
    ui.fill("spnVan", "3<Tab>");
    ui.click("OK");
    ui.click("cmdBewaren");

    const std::vector<db::Row> fields = rows("EF");
    ASSERT_EQ(fields.size(), 2u);
    // Naam comes first because the save follows the order of the list after the moves, not the
    // order in which the rows were made.
    EXPECT_EQ(fields[0][ei_expr], "trim(kl_nam)");
    // The test entered neither type nor length, so C and 10 are what a newly added field gets by
    // itself.
    EXPECT_EQ(fields[0][ei_fieldtype], "C");
    EXPECT_EQ(fields[0][ei_fieldlen], Decimal(10));
    const db::Row imported = row("IF", "KL_NAM");
    EXPECT_EQ(imported[ei_expr], "Upper($)");
    EXPECT_EQ(imported[ei_from], Decimal(3));
}

TEST_F(DefinitionEditorTest, AFieldListFileReplacesTheExportFieldsOnlyWhenTheUserAgrees)
{
    storeExportField("Oud", "kl_opv", 1, 0);
    // A line holds description, expression, from and to. The line starting with an asterisk and
    // Leeg, which has no expression, are passed over, so two fields remain of the four lines.
    writeFile(folder.filePath("velden.txt"), "* de klanten\r\nCode;kl_cod;1;6\r\nLeeg;;7;8\r\nNaam;kl_nam;7;30\r\n");
    openEditor();
    ui.click("Export_Definities");
    ui.click("cmdExImport");
    EXPECT_EQ(ui.answer("Nee"), "Alle gedefineerde velden worden verwijderd, bent u zeker ?");
    EXPECT_EQ(shown("grdExport", 0), (QStringList{"Oud"}));

    ui.click("cmdExImport");
    ui.answer("Ja");
    // Fills in the name inside Qt's own file dialog, whose input has the object name fileNameEdit.
    // The dialog must already be open and modal here, or there is no widget to search.
    ui.run([this] {
        QApplication::activeModalWidget()
            ->findChild<QLineEdit*>("fileNameEdit")
            ->setText(folder.filePath("velden.txt"));
    });
    ui.press("Enter");
    EXPECT_EQ(shown("grdExport", 0), (QStringList{"Code", "Naam"}));
    EXPECT_EQ(shown("grdExport", 1), (QStringList{"kl_cod", "kl_nam"}));
    ui.click("cmdBewaren");
    // Two and not three: the save also removes the stored row of Oud, which the file replaced in
    // the list.
    EXPECT_EQ(rows("EF").size(), 2u);
}

TEST_F(DefinitionEditorTest, TheScriptEditorWritesReplacesAndRemovesTheScript)
{
    const QString script = folder.filePath("Export/klpx.lua");
    openEditor();
    ui.click("cmdWriterScript");
    ASSERT_EQ(ui.activeName(), "kivcodeeditor");
    ui.click("OK");
    // A blank new script makes no file, but its folder is there.
    EXPECT_FALSE(QFile::exists(script));
    EXPECT_TRUE(QDir(folder.filePath("Export")).exists());

    ui.click("cmdWriterScript");
    ui.control("edCode").setValue("  out:write(rec.kl_nam)\n\n");
    ui.click("OK");
    // White space at both ends is trimmed before writing, so the indent and the two line ends are
    // gone. Text that is blank after trimming removes the file, as the last step on this script
    // shows.
    EXPECT_EQ(readFile(script), "out:write(rec.kl_nam)");
    ui.click("cmdWriterScript");
    EXPECT_EQ(ui.text("edCode"), "out:write(rec.kl_nam)");
    ui.control("edCode").setValue("   ");
    ui.click("OK");
    EXPECT_FALSE(QFile::exists(script));

    ui.click("Import_Instellingen");
    ui.click("cmdAfterImportScript");
    ui.control("edCode").setValue("db.count('klpx')");
    ui.click("OK");
    EXPECT_TRUE(QFile::exists(folder.filePath("Import/klpx.lua")));
    ui.click("cmdBewaren");

    // A clerk reads the script but cannot store it: the editor says so and stays open.
    ctx.appl.permissions = true;
    ctx.appl.advancedaccess = false;
    ctx.appl.usergrp = "BALIE";
    ctx.db.insert(db::Row(usergrp::table).set(usergrp::ug_code, "BALIE").set(usergrp::ug_defopen, true));
    ui.open("kivcodeeditor", {folder.filePath("Import/klpx.lua")});
    EXPECT_EQ(ui.text("edCode"), "db.count('klpx')");
    ui.control("edCode").setValue("db.delete('klpx', {})");
    ui.click("OK");
    EXPECT_THAT(ui.answer().toStdString(), testing::HasSubstr("beheerder"));
    EXPECT_EQ(ui.activeName(), "kivcodeeditor");
    EXPECT_EQ(readFile(folder.filePath("Import/klpx.lua")), "db.count('klpx')");
    ui.click("cancel");

    // Without its folder the editor does not open.
    ui.open("kivcodeeditor", {folder.filePath("nergens/x.lua")});
    EXPECT_NE(ui.activeName(), "kivcodeeditor");
}

TEST_F(DefinitionEditorTest, TheProposedExportFileLeavesOutWhatAFileNameCannotHold)
{
    // The colon, quotes, slash, angle brackets and asterisk are dropped while spaces stay, which
    // leaves the blank before .csv. An empty description falls back to export, and type 0 adds no
    // extension.
    EXPECT_EQ(exchange::proposedExportFile("/uit", "Klanten: \"A/B\" <*>", 2), "/uit/Klanten AB .csv");
    EXPECT_EQ(exchange::proposedExportFile("/uit", "", 4), "/uit/export.xls");
    EXPECT_EQ(exchange::proposedExportFile("/uit", "Lijst", 0), "/uit/Lijst");
}

} // namespace
} // namespace orbelin::test
