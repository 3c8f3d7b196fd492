/*
 * Works the letters of a dossier from the form that lists them: looking a code up, printing,
 * making, copying and renaming. The fixture builds a small installation in a temporary folder,
 * with definitions in the tables and a matching document on disk for all but one of them. Tests
 * check both sides, since a definition and its document must be made and renamed together. Printed
 * letters are counted as PDFs in the printer's folder, and the definitions are read back from the
 * database.
 */
#include "core/appl.h"
#include "core/sysvar.h"
#include "office/dossier_letters.h"
#include "office/forms/register_forms.h"
#include "office/odf_text.h"
#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "schema/autodocs.h"
#include "schema/doslog.h"
#include "schema/dossiers.h"
#include "schema/dossiers2.h"
#include "schema/expdfd.h"
#include "schema/expdfh.h"
#include "schema/expvld.h"
#include "support/forms/form_test.h"
#include "ui/grid/grid.h"
#include "ui/list_box.h"

#include <QDir>
#include <QTemporaryDir>

namespace orbelin::test {
namespace {

class LetterCatalogueFormTest : public FormTest {
protected:
    LetterCatalogueFormTest()
    {
        registerOfficeForms(ui.forms());
        ctx.appl.progdir = home.path();
        ctx.appl.tempdir = home.filePath("tmp");
        ctx.sysvar.pdfprinter_map = home.filePath("pdf");
        ctx.sysvar._word_toon_lograppel_scherm = false;
        ctx.db.insert(db::Row(dossiers::table).set(dossiers::ds_code, "000101"));
        // The dossier's language F decides which letters are offered by default: FR and those
        // without a language, but not NL.
        ctx.db.insert(db::Row(dossiers2::table).set(dossiers2::ds_code, "000101").set(dossiers2::ds_utaal, "F"));
        ctx.db.insert(db::Row(expdfh::table)
                          .set(expdfh::edh_form, office::dossierLettersForm)
                          .set(expdfh::edh_naam, "Dossier")
                          .set(expdfh::edh_code, "D"));
        // A second data source without any letters, so that switching to it leaves nothing to act
        // on.
        ctx.db.insert(db::Row(expdfh::table)
                          .set(expdfh::edh_form, office::dossierLettersForm)
                          .set(expdfh::edh_naam, "Polis")
                          .set(expdfh::edh_code, "P"));
        ctx.db.insert(db::Row(expdfd::table).set(expdfd::edd_code, "D").set(expdfd::edd_veld, "code"));
        // Maps the letters' field "code" to the dossier's column `ds_code`; the source "Dossier"
        // offers that field through the row above.
        ctx.db.insert(db::Row(expvld::table)
                          .set(expvld::vl_form, office::dossierLettersForm)
                          .set(expvld::vl_veld, "code")
                          .set(expvld::vl_expr, "ds_code"));
        // Made after the program folder is set, because the letters' folders are derived from it.
        office::WrdDossierAuto letters(ctx);
        QDir().mkpath(letters.sourceFolder("Dossier"));
        QDir().mkpath(letters.word_path_templates);
        // The one template in the folder, so it is what a new letter is offered.
        office::OdfText::blank().save(QDir(letters.word_path_templates).filePath("korvel.ott"));
        for (const auto& [code, language, file] :
             {std::tuple{"FR", "F", "frans"}, std::tuple{"NL", "N", "nederlands"}, std::tuple{"ALLE", "", "algemeen"},
              std::tuple{"BASIS", "", "_basis"}, std::tuple{"WEG", "", "zonder document"}}) {
            db::Row row(autodocs::table);
            row.set(autodocs::ad_code, code)
                .set(autodocs::ad_form, office::dossierLettersForm)
                .set(autodocs::ad_listnaam, "Dossier")
                .set(autodocs::ad_file, file)
                .set(autodocs::ad_taal, language)
                .set(autodocs::ad_log, true)
                .set(autodocs::ad_copies, 1);
            ctx.db.insert(row);
            // The path is worked out from the row itself, so document and definition agree. WEG
            // alone gets no file and stands for a definition whose document is missing.
            if (QString(code) != "WEG")
                office::OdfText::blank().save(letters.autodoc2file(row));
        }
    }

    QStringList listed() const
    {
        QStringList names;
        for (const Choice& row : ui.control<KivList>("documenten").rows())
            names << row.text;
        return names;
    }

    QString document(const QString& name) const
    {
        return QDir(home.path()).filePath("Word/wrdDossierAuto/#Dossier/" + name);
    }

    QStringList printed() const
    {
        return QDir(ctx.sysvar.pdfprinter_map).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    }

    QTemporaryDir home;
};

TEST_F(LetterCatalogueFormTest, ATypedCodeIsLookedUpAndTheButtonsActOnlyOnAListedLetter)
{
    ui.open("wrdDossierAuto", FormArguments::with({}, {Value("000101")}));
    ui.press("F9");
    ui.click("alles");
    // A code that no letter has opens the look-up of the letters, which searches what was typed.
    ui.fill("zoek", "ONBEKEND");
    EXPECT_EQ(ui.activeName(), "wrddossierauto_brieven_search");
    ui.press("Escape");
    EXPECT_EQ(ui.activeName(), "wrddossierauto");
    // No letter has the code "N", so the look-up opens at the nearest code from there on, NL, and
    // Return takes it.
    ui.fill("zoek", "N");
    ASSERT_EQ(ui.activeName(), "wrddossierauto_brieven_search");
    ui.press("Return");
    EXPECT_EQ(ui.value("documenten"), Value("NL"));
    // Without "Alle documenten ook tonen" it offers only the letters in the dossier's language or without one.
    ui.click("alles");
    ui.fill("zoek", "N");
    ASSERT_EQ(ui.activeName(), "wrddossierauto_brieven_search");
    ui.screenshot("wrddossierauto_brieven_search");
    // NL is Dutch and the dossier is not, so it drops out; the next code from "N" on is WEG, which
    // has no language.
    EXPECT_EQ(ui.control<KivBrowse>("grid").row()[autodocs::ad_code], "WEG");
    ui.press("Escape");

    // Another data source shows other letters, and no letter of the first stays chosen for the buttons.
    ui.fill("zoek", "FR");
    ui.click("bronnen");
    // Down moves from "Dossier" to "Polis", which has no letters. FR must not remain as the letter
    // to print.
    ui.press("Down");
    ui.click("print_brief");
    EXPECT_EQ(ui.answer(), "Ongeldig document");
    EXPECT_TRUE(printed().isEmpty());
}

TEST_F(LetterCatalogueFormTest, ACodeWithActionLettersRunsTheFirstActionWithoutShowingTheForm)
{
    // After the dossier come two switches, the letter's code and the action letters. The code is
    // given in lower case and still has to find "FR".
    ui.open("wrdDossierAuto",
            FormArguments::with({}, {Value("000101"), Value(false), Value(false), Value("fr"), Value("xcp")}));
    EXPECT_EQ(ui.activeName(), "");
    // "P" goes before "C": printed without a dossier letter, and logged as the letter of the data source.
    EXPECT_EQ(printed().size(), 1);
    // This folder would hold the dossier's own letter; its absence shows that the action "C" was
    // not run after "P".
    EXPECT_FALSE(QDir(home.filePath("Word/wrdDossierAuto/A000101")).exists());
    const std::vector<db::Row> log = ctx.db.rows(db::Query(doslog::table));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0][doslog::dl_file], "wrdDossierAuto\\#Dossier\\frans.odt");

    // The same call without action letters shows the form, with the given letter already chosen.
    ui.open("wrdDossierAuto", FormArguments::with({}, {Value("000101"), Value(false), Value(false), Value("FR")}));
    EXPECT_EQ(ui.activeName(), "wrddossierauto");
    EXPECT_EQ(ui.value("documenten"), Value("FR"));
}

TEST_F(LetterCatalogueFormTest, ANewLetterIsMadeFromTheProposedTemplateUnderACleanName)
{
    ui.open("wrdDossierAuto", FormArguments::with({}, {Value("000101")}));
    ui.press("F9");
    ui.click("nieuwe_brief");
    ASSERT_EQ(ui.activeName(), "kivaskfile");
    EXPECT_EQ(ui.text("sjabloon"), "korvel");
    // A follow-up letter must exist: a code that does not opens the look-up.
    ui.fill("ad_volgdoc1", "GEEN");
    EXPECT_EQ(ui.activeName(), "wrddossierauto_brieven_search");
    ui.press("Escape");
    ASSERT_EQ(ui.activeName(), "kivaskfile");
    EXPECT_EQ(ui.value("ad_volgdoc1").text().trimmed(), "");
    // A colon cannot be part of a file name on Windows. The first OK only takes it out and reports
    // that; the dialog stays open, and the second OK saves.
    ui.fill("ad_file", "aanvraag:2027");
    ui.click("ok");
    EXPECT_EQ(ui.answer(), "Bestandsnaam ongeldig, naam werd aangepast");
    EXPECT_EQ(ui.text("ad_file"), "aanvraag2027");
    ui.click("ok");
    ASSERT_EQ(ui.activeName(), "wrddossierauto");

    const std::vector<db::Row> made =
        ctx.db.rows(db::Query(autodocs::table).where(autodocs::ad_file == QString("aanvraag2027")));
    ASSERT_EQ(made.size(), 1u);
    // No code was typed, so the form makes one up: ten characters, starting with an underscore.
    const QString code = made[0][autodocs::ad_code].trimmed();
    EXPECT_EQ(code.size(), 10);
    EXPECT_TRUE(code.startsWith('_'));
    EXPECT_EQ(made[0][autodocs::ad_volgtype], 1);
    ASSERT_TRUE(QFileInfo::exists(document("aanvraag2027.odt")));
    // A template carries the type "application/vnd.oasis.opendocument.text-template". The new
    // letter has to be marked as a plain text document, so copying the template's bytes would not
    // be enough.
    EXPECT_EQ(office::OdfText::load(document("aanvraag2027.odt")).package().entry("mimetype"),
              "application/vnd.oasis.opendocument.text");
    EXPECT_TRUE(listed().contains("aanvraag2027"));
    EXPECT_EQ(ui.value("documenten").text().trimmed(), code);
}

TEST_F(LetterCatalogueFormTest, ACopyNeedsANameOfItsOwnAndARenamedDefinitionTakesItsDocumentAlong)
{
    ui.open("wrdDossierAuto", FormArguments::with({}, {Value("000101")}));
    ui.press("F9");
    ui.fill("zoek", "FR");
    ui.click("kopieer_brief");
    // The first prompt asks for the code and Enter moves on to the one for the file name.
    ui.type("FR2<Enter>");
    // The proposal " Kopie" is typed over with the letter's own name, in other capitals.
    ui.type("<Ctrl+A>FRANS<Enter>");
    EXPECT_EQ(ui.answer(), "De kopie moet een andere bestandsnaam hebben dan de brief");
    // With the same name the copy would be written over the letter itself, also on a file system
    // that ignores case; refusing leaves both the document and the table as they were.
    EXPECT_TRUE(QFileInfo::exists(document("frans.odt")));
    EXPECT_FALSE(ctx.db.exists(autodocs::tag::code, {"FR2"}));

    ui.click("kopieer_brief");
    // The second Enter accepts the proposed name, which is the letter's own followed by " Kopie".
    ui.type("FR2<Enter><Enter>");
    EXPECT_TRUE(QFileInfo::exists(document("frans Kopie.odt")));
    EXPECT_EQ(ctx.db.findOrBlank(autodocs::tag::code, {"FR2"})[autodocs::ad_file], "frans Kopie");

    ui.fill("zoek", "FR2");
    ui.doubleClick("documenten");
    ASSERT_EQ(ui.activeName(), "kivaskfile");
    // A name with a dot is the document's name as it stands, followed by the extension, there as everywhere.
    ui.fill("ad_file", "frans.tweede");
    ui.click("ok");
    ASSERT_EQ(ui.activeName(), "wrddossierauto");
    EXPECT_FALSE(QFileInfo::exists(document("frans Kopie.odt")));
    EXPECT_TRUE(QFileInfo::exists(document("frans.tweede.odt")));
    EXPECT_TRUE(listed().contains("frans.tweede"));
    // The letter that the copy came from keeps its document through the renaming.
    EXPECT_TRUE(QFileInfo::exists(document("frans.odt")));
}

TEST_F(LetterCatalogueFormTest, ALetterWhoseDocumentIsALinkIsNotCopied)
{
    // A clerk's link in the shared letters' folder: the copy would bring the file it points at in beside it.
    QTemporaryDir elsewhere;
    writeFile(elsewhere.filePath("privé.odt"), "someone else's");
    // A link cannot be made under a name that is in use, so the fixture's document has to go
    // first.
    QFile::remove(document("frans.odt"));
    // Where no link can be made the test stops here, since the rest would then prove nothing.
    ASSERT_TRUE(QFile::link(elsewhere.filePath("privé.odt"), document("frans.odt")));
    ui.open("wrdDossierAuto", FormArguments::with({}, {Value("000101")}));
    ui.press("F9");
    ui.fill("zoek", "FR");
    ui.click("kopieer_brief");
    ui.type("FR2<Enter><Enter>");
    EXPECT_THAT(ui.answer().toStdString(), testing::HasSubstr("kan niet gekopieerd worden"));
    EXPECT_FALSE(QFileInfo::exists(document("frans Kopie.odt")));
    // The refusal leaves no definition behind either, so the list does not gain a letter without a
    // document.
    EXPECT_FALSE(ctx.db.exists(autodocs::tag::code, {"FR2"}));
}

} // namespace
} // namespace orbelin::test
