#include "office/archive_filing.h"
#include "office/archive_fixture.h"
#include "office/forms/archive_forms.h"
#include "office/forms/register_forms.h"
#include "support/forms/form_test.h"

namespace orbelin::test {
namespace {

class ArchiveFormsTest : public FormTest {
protected:
    ArchiveFormsTest()
    {
        registerOfficeForms(ui.forms());
        ctx.appl.sql_connectionstring = archive.connection();
    }

    QString entry(qint64 id, const QString& name)
    {
        const auto rows = archive.db().rows("SELECT data FROM fileindex WHERE fileid = ? AND name = ?",
                                            {Decimal(id), name}, {ValueType::Text});
        // The rows are already fetched here, so the archive can be closed before the value is
        // read, and no connection of the test stays open while the next dialog uses the archive.
        archive.close();
        return rows.empty() ? "<none>" : rows.front()[0].text();
    }

    StandInTresk archive;
    QTemporaryDir work;
};

TEST_F(ArchiveFormsTest, TheOptionsOpenOnlyWithAConnectionStringAndSayWhenTheServerIsAway)
{
    ctx.appl.sql_connectionstring = "";
    ui.run([&] { ui.openModal("kivdigitaalarchiefopties"); });
    EXPECT_EQ(ui.answer(), "Geen digitaal_archief connectie string in de kiv.ini file");
    EXPECT_EQ(ui.activeName(), "");

    ctx.sysvar.tresk_uitgeschakeld = true;
    ui.openModal("kivdigitaalarchiefopties");
    EXPECT_EQ(ui.activeName(), "kivdigitaalarchiefopties") << "switched off, nothing is checked";
    ui.click("cancel");

    ctx.sysvar.tresk_uitgeschakeld = false;
    // The test makes no database of this name in the work folder, so the check on opening has to
    // fail.
    ctx.appl.sql_connectionstring = "sqlite:" + work.filePath("weg.sqlite");
    ui.run([&] { ui.openModal("kivdigitaalarchiefopties"); });
    EXPECT_EQ(ui.answer(), "Geen verbinding met de server");
    EXPECT_EQ(ui.activeName(), "kivdigitaalarchiefopties") << "it opens all the same";
    ui.click("cancel");
}

TEST_F(ArchiveFormsTest, OkMakesTheFoldersAndSavesWhileCancelLeavesTheChangeInForceUnsaved)
{
    // Neither "Archief" nor "In" exists yet, so OK has to make the parent folder too.
    const QString input = work.filePath("Archief/In");
    ui.openModal("kivdigitaalarchiefopties");
    EXPECT_EQ(ui.form().caption(), "Digitaal archief opties");
    ui.fill("input_directory", input);
    ui.fill("document_directory", work.filePath("Docs"));
    ui.click("ok");
    EXPECT_TRUE(QFileInfo(input).isDir());
    EXPECT_TRUE(QFileInfo(work.filePath("Docs")).isDir());
    // A fresh user loads the settings anew; the value can come only from what OK saved, not from
    // the first user's memory.
    TestUser other(firm, "BOB");
    other.sysvar.load(other.ctx);
    EXPECT_EQ(other.sysvar.digitaal_archief_input_directory, input);

    ui.openModal("kivdigitaalarchiefopties");
    // The click turns the flag off in the settings in force, and Cancel does not turn it back on.
    ui.click("leveringsbons");
    ui.fill("input_directory", work.filePath("Ander"));
    ui.click("cancel");
    EXPECT_FALSE(ctx.sysvar.__digitaal_archief_leveringsbons) << "a search opened now follows the change";
    TestUser third(firm, "CIS");
    third.sysvar.load(third.ctx);
    EXPECT_EQ(third.sysvar.digitaal_archief_input_directory, input) << "but nothing was saved";
}

TEST_F(ArchiveFormsTest, TheFolderButtonsStoreTheChosenFolder)
{
    ctx.sysvar.digitaal_archief_input_directory = work.filePath("Oud");
    ui.openModal("kivdigitaalarchiefopties");
    QStringList started;
    QString answer = work.filePath("Archief/In");
    ui.form<office::KivDigitaalArchiefOpties>().chooseFolder = [&](const QString& start) {
        started << start;
        return answer;
    };
    ui.click("cmd_input_directory");
    EXPECT_EQ(ui.text("input_directory"), work.filePath("Archief/In"));
    answer = "";
    ui.click("cmd_input_directory");
    EXPECT_EQ(ctx.sysvar.digitaal_archief_input_directory, work.filePath("Archief/In"))
        << "a cancelled choice keeps it";
    // The second choice starts at the folder that the first one stored, which shows that the
    // button reads the current setting each time.
    EXPECT_EQ(started, QStringList({work.filePath("Oud"), work.filePath("Archief/In")}));
    ui.click("ok");
    // The folder for processed files is derived from the input folder: "In" gives its sibling
    // "In_Processed".
    EXPECT_EQ(office::treskProcessedFolder(ctx), work.filePath("Archief/In_Processed"));
}

TEST_F(ArchiveFormsTest, AFolderThatCannotBeMadeIsSaidAndTheRestIsSaved)
{
    // A plain file stands where the path needs a folder, so "bestand/In" cannot be made whatever
    // rights the test runs with.
    writeFile(work.filePath("bestand"), "x");
    ui.openModal("kivdigitaalarchiefopties");
    ui.fill("input_directory", work.filePath("bestand/In"));
    ui.run([&] { ui.click("ok"); });
    EXPECT_EQ(ui.answer(), "Fout tijdens de creatie van de afdruk directory");
    EXPECT_EQ(ui.activeName(), "");
    TestUser other(firm, "BOB");
    other.sysvar.load(other.ctx);
    EXPECT_EQ(other.sysvar.digitaal_archief_input_directory, work.filePath("bestand/In"));
}

TEST_F(ArchiveFormsTest, TheKeyDialogChangesOneEntryAsTyped)
{
    // Both documents hold the same keyword and value, so a change that went by value instead of by
    // file id would show up in the second one.
    const qint64 id = archive.store("_a.pdf", "tekst", {{"Klant", "K0001"}, {"Datum", "2026-03-01"}});
    const qint64 other = archive.store("_b.pdf", "tekst", {{"Klant", "K0001"}});
    archive.close();

    ui.openModal("kivdigitaalarchiefkeychange", {"Klant  ", "K0001", QString::number(id)});
    EXPECT_EQ(ui.form().caption(), "Keyword veranderen");
    EXPECT_EQ(ui.text("lblKey"), "Klant  ");
    EXPECT_EQ(ui.text("txtKeyValue"), "K0001");
    // The quote would end a literal in a statement put together from text; the value has to arrive
    // in the table exactly as typed.
    ui.fill("txtKeyValue", "O'Neil & 50%");
    ui.run([&] { ui.click("ok"); });
    EXPECT_EQ(ui.answer("Nee"), "Zeker om deze key aan te passen ?");
    EXPECT_EQ(ui.activeName(), "");
    EXPECT_EQ(entry(id, "Klant"), "K0001");

    ui.openModal("kivdigitaalarchiefkeychange", {"Klant  ", "K0001", QString::number(id)});
    ui.fill("txtKeyValue", "O'Neil & 50%");
    ui.run([&] { ui.click("ok"); });
    EXPECT_EQ(ui.answer("Ja"), "Zeker om deze key aan te passen ?");
    EXPECT_EQ(ui.activeName(), "");
    EXPECT_EQ(entry(id, "Klant"), "O'Neil & 50%");
    EXPECT_EQ(entry(id, "Datum"), "2026-03-01");
    EXPECT_EQ(entry(other, "Klant"), "K0001");

    ctx.appl.sql_connectionstring = "sqlite:" + work.filePath("weg.sqlite");
    ui.openModal("kivdigitaalarchiefkeychange", {"Klant", "K0001", QString::number(id)});
    ui.run([&] { ui.click("ok"); });
    // The confirmation comes before the connection is tried, so "Ja" must be given first and the
    // error is the second box.
    ui.answer("Ja");
    EXPECT_EQ(ui.answer(), "Fout tijdens de connectie met de database");
    EXPECT_EQ(ui.activeName(), "kivdigitaalarchiefkeychange") << "the dialog stays open";
    ui.click("cancel");

    ctx.appl.sql_connectionstring = "";
    ui.run([&] { ui.openModal("kivdigitaalarchiefkeychange", {"Klant", "K0001", QString::number(id)}); });
    EXPECT_EQ(ui.answer(), "Geen digitaal archief connectie string in de kiv.ini file");
    EXPECT_EQ(ui.activeName(), "");
}

} // namespace
} // namespace orbelin::test
