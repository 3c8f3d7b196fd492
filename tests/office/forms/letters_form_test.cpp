/*
 * Drives the letter forms as a user would, with keys, clicks and typed text, against a small
 * database and a temporary program folder. The fixture fills both before each test, and a test
 * then opens a form by name and reads back its controls, its message boxes or the rows that the
 * run left in doslog. The exact lists the tests expect follow from the five letters of the
 * fixture, so a changed or added letter there alters several tests at once.
 */
#include "core/appl.h"
#include "core/sysvar.h"
#include "office/dossier_letters.h"
#include "office/events.h"
#include "office/forms/event_dialogs.h"
#include "office/forms/register_forms.h"
#include "office/odf_text.h"
#include "platform/db/database.h"
#include "schema/autodocs.h"
#include "schema/doslog.h"
#include "schema/dossiers.h"
#include "schema/dossiers2.h"
#include "schema/expdfd.h"
#include "schema/expdfh.h"
#include "schema/expvld.h"
#include "support/forms/form_test.h"
#include "ui/combo_box.h"
#include "ui/list_box.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

namespace orbelin::test {
namespace {

// GoogleTest makes a new fixture for each test, so what one test changes in the database or the
// folder is gone in the next.
class LettersFormTest : public FormTest {
protected:
    LettersFormTest()
    {
        registerOfficeForms(ui.forms());
        // The paths must point into the temporary folder before sourceFolder is asked for below,
        // because the letters are saved under the path it returns.
        ctx.appl.progdir = home.path();
        ctx.appl.tempdir = home.filePath("tmp");
        ctx.sysvar.pdfprinter_map = home.filePath("pdf");
        // The dossier is spread over two tables that share ds_code: the name stands in dossiers,
        // the language in dossiers2. The language F decides which letters the first test finds.
        ctx.db.insert(db::Row(dossiers::table).set(dossiers::ds_code, "000101").set(dossiers::ds_bschlnaam, "Dubois"));
        ctx.db.insert(db::Row(dossiers2::table).set(dossiers2::ds_code, "000101").set(dossiers2::ds_utaal, "F"));
        // The data source is tied together by values: edh_code D leads to the field row with
        // edd_code D, and the expvld row for the same form and field says that naam is read from
        // ds_bschlnaam. The name Dossier returns in ad_listnaam of each letter.
        ctx.db.insert(db::Row(expdfh::table)
                          .set(expdfh::edh_form, office::dossierLettersForm)
                          .set(expdfh::edh_naam, "Dossier")
                          .set(expdfh::edh_code, "D"));
        ctx.db.insert(db::Row(expdfd::table).set(expdfd::edd_code, "D").set(expdfd::edd_veld, "naam"));
        ctx.db.insert(db::Row(expvld::table)
                          .set(expvld::vl_form, office::dossierLettersForm)
                          .set(expvld::vl_veld, "naam")
                          .set(expvld::vl_expr, "ds_bschlnaam"));
        office::WrdDossierAuto letters(ctx);
        QDir().mkpath(letters.sourceFolder("Dossier"));
        // Each letter stands for one case: the dossier's own language, another language, no
        // language, a name with a leading underscore, and a row whose document does not exist.
        for (const auto& [code, language, file] :
             {std::tuple{"FR", "F", "frans"}, std::tuple{"NL", "N", "nederlands"}, std::tuple{"ALLE", "", "algemeen"},
              std::tuple{"BASIS", "", "_basis"}, std::tuple{"WEG", "", "zonder document"}}) {
            db::Row row(autodocs::table);
            // Only FR starts with an event. That leaves the event run with a single letter until a
            // test gives XOD to another one.
            row.set(autodocs::ad_code, code)
                .set(autodocs::ad_form, office::dossierLettersForm)
                .set(autodocs::ad_listnaam, "Dossier")
                .set(autodocs::ad_file, file)
                .set(autodocs::ad_taal, language)
                .set(autodocs::ad_event, QString(code) == "FR" ? "XOD" : "")
                .set(autodocs::ad_eventauto, true)
                .set(autodocs::ad_copies, 1)
                .set(autodocs::ad_log, true)
                .set(autodocs::ad_oms, QString("Brief ") + file);
            ctx.db.insert(row);
            // WEG gets its row but no file, which is what the tests of a missing document rest on.
            if (QString(code) != "WEG")
                office::OdfText::blank().save(letters.autodoc2file(row));
        }
    }

    // Gives the texts in the order of the list, so comparisons also check the sorting. The form
    // with the list documenten must be open.
    QStringList listed() const
    {
        QStringList names;
        for (const Choice& row : ui.control<KivList>("documenten").rows())
            names << row.text;
        return names;
    }

    // Takes the part after the last backslash, so that the temporary path does not matter: a value
    // ending in \frans.odt gives frans.odt. A value without a backslash comes back whole.
    QStringList logged()
    {
        QStringList files;
        for (const db::Row& row : ctx.db.rows(db::Query(doslog::table).where(doslog::dl_type == "W")))
            files << row[doslog::dl_file].section('\\', -1);
        return files;
    }

    QTemporaryDir home;
};

TEST_F(LettersFormTest, ListsTheLettersInTheDossiersLanguageOrWithoutWhoseDocumentExists)
{
    ui.open("wrdDossierAuto", FormArguments::with({}, {Value("000101")}));
    ASSERT_EQ(ui.activeName(), "wrddossierauto");
    // Nederlands is left out for its language, zonder document for its missing file, and _basis
    // although it has no language either.
    EXPECT_EQ(listed(), (QStringList{"algemeen", "frans"}));
    EXPECT_FALSE(ui.isShown("alles"));
    ui.press("F9");
    ASSERT_TRUE(ui.isShown("alles"));
    // Ticking alles lifts the language filter and brings in _basis, yet the letter without a
    // document stays away: four of the five rows are listed.
    ui.click("alles");
    EXPECT_EQ(listed(), (QStringList{"_basis", "algemeen", "frans", "nederlands"}));
    // The value of the list is the letter's code FR, while the row shows frans. The search field
    // empties itself once the letter is found.
    ui.fill("zoek", "fr");
    EXPECT_EQ(ui.value("documenten"), Value("FR"));
    EXPECT_EQ(ui.text("zoek"), "");
    ui.screenshot("wrddossierauto");
    // The second column gives the event that a letter belongs to.
    const std::vector<Choice>& rows = ui.control<KivList>("documenten").rows();
    // Rows are counted in the full list of four: 1 is algemeen, without an event, and 2 is frans,
    // with XOD.
    EXPECT_EQ(rows[2].detail, "Dossier ontvangen");
    EXPECT_EQ(rows[1].detail, "");
}

/// An export-field editor as a firm may add one: it notes what it was opened on and defines the data source.
class StandInFieldEditor : public KivForm {
public:
    StandInFieldEditor(Context& ctx, QList<QStringList>& calls)
        : KivForm(ctx, {.caption = "expdefvld", .modal = true}), m_calls(calls)
    {
    }

protected:
    // Notes the form name and the data source name, then adds the source if it has a name and is
    // not there yet. An empty name therefore only leaves a note, and Dossier is not added twice.
    // Because false is returned, the test can go straight on in the form that called it.
    bool initvar() override
    {
        m_calls.append({parameters().text(1), parameters().text(2)});
        if (!parameters().text(2).isEmpty() &&
            !ctx.db.exists(expdfh::tag::code, {parameters().text(1).trimmed(), parameters().text(2)}))
            ctx.db.insert(db::Row(expdfh::table)
                              .set(expdfh::edh_form, parameters().text(1))
                              .set(expdfh::edh_naam, parameters().text(2))
                              .set(expdfh::edh_code, "F"));
        return false;
    }

private:
    // Refers to the test's own list, which must outlive the form.
    QList<QStringList>& m_calls;
};

TEST_F(LettersFormTest, ANewDataSourceNeedsANameUnder30AndTheFieldEditorIsSaidToBeOutsideTheProgram)
{
    ui.open("wrdDossierAuto", FormArguments::with({}, {Value("000101")}));
    EXPECT_FALSE(ui.isShown("nieuwe_bron"));
    ui.press("F9");
    ASSERT_TRUE(ui.isShown("nieuwe_bron") && ui.isEditable("nieuwe_bron") && ui.isEditable("wijzig_data"));
    const QString outside =
        "De velden van de gegevensbronnen worden ingesteld in de editor expdefvld, die geen deel is van het programma.";
    EXPECT_TRUE(ui.isShown("zonder_expdefvld"));
    EXPECT_EQ(ui.text("zonder_expdefvld"), outside);
    ui.screenshot("wrddossierauto_catalogus");

    const QString refused = "Naam gegevens mag niet leeg zijn en moet korter zijn dan 30 karakters";
    ui.type("<Alt+B>");
    ASSERT_EQ(ui.form().caption(), "Definitie gegevens Word automatisatie");
    EXPECT_EQ(ui.text("lblInput"), "Naam gegevensbron");
    ui.screenshot("wrddossierauto_nieuwe_bron");
    // Enter on the untouched input box gives the empty name, the lower end of what is refused.
    ui.type("<Enter>");
    EXPECT_EQ(ui.answer(), refused);
    ui.type("<Alt+B>" + QString(30, 'x') + "<Enter>");
    EXPECT_EQ(ui.answer(), refused);
    // At 29 characters the name passes the check, which shows only in the message: it is now the
    // one about the editor and no longer the refusal.
    ui.type("<Alt+B>" + QString(29, 'x') + "<Enter>");
    EXPECT_EQ(ui.answer(), outside);
    ui.type("<Alt+D>");
    EXPECT_EQ(ui.answer(), outside);

    QList<QStringList> calls;
    // The editor is registered while the form is already open. Pressing F9 twice hides and shows
    // the catalogue controls again, after which the note has gone.
    ui.forms().add("expdefvld", [&](Context& c) { return std::make_unique<StandInFieldEditor>(c, calls); });
    ui.press("F9");
    ui.press("F9");
    EXPECT_FALSE(ui.isShown("zonder_expdefvld"));
    const QString form = office::WrdDossierAuto(ctx).formname;
    ui.type("<Alt+B>Facturen<Enter>");
    ui.type("<Alt+D>");
    ui.doubleClick("bronnen");
    // The calls stand in the order of the actions: the typed name, an empty name from Alt+D, and
    // the name of the row that was double-clicked.
    EXPECT_EQ(calls, (QList<QStringList>{{form, "Facturen"}, {form, ""}, {form, "Dossier"}}));
    EXPECT_EQ(ui.control<KivList>("bronnen").rows().size(), 2U) << "the new data source is listed";
    EXPECT_EQ(ui.value("bronnen"), Value("Dossier"));
}

// The collection is handed over by address, so it must stay alive while the forms are open. The
// dossier code is empty here, since the event itself carries 000101.
TEST_F(LettersFormTest, AnEventRunShowsItsLettersAndMakesThemOnlyWhenConfirmed)
{
    office::KivAutoCollection events;
    events.addevent("XOD", "000101", {}, "ontvangen");
    ui.open("wrdDossierAuto", FormArguments::with(office::LetterEvents{&events, nullptr}, {Value("")}));
    ASSERT_EQ(ui.activeName(), "kivautoeventselect");
    EXPECT_EQ(ui.form().caption(), "Uit te voeren events");
    ui.screenshot("kivautoeventselect");
    // Escape must leave no log row and also close the form that started the run, not just the
    // selection.
    ui.press("Escape");
    EXPECT_TRUE(logged().isEmpty());
    EXPECT_TRUE(ui.forms().openForms().empty());

    // A letter whose document is missing is told with the pointer, not the hourglass, and the run goes on.
    ctx.db.update(autodocs::table, autodocs::ad_code == "WEG", {db::assign(autodocs::ad_event, "XOD")});
    // XOD now belongs to two letters, FR with a document and WEG without.
    ui.open("wrdDossierAuto", FormArguments::with(office::LetterEvents{&events, nullptr}, {Value("")}));
    ASSERT_EQ(ui.activeName(), "kivautoeventselect");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ui.click("ok");
    ASSERT_TRUE(ui.box().startsWith("Hoofddocument bestaat niet : "));
    // The assertion stops the test before the next line would dereference a null cursor.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    ui.answer();
    // Only the letter that was made is logged. The cursor is checked after the box is answered, as
    // a forgotten restore would leave an override behind.
    EXPECT_EQ(logged(), QStringList{"frans.odt"});
    EXPECT_TRUE(ui.forms().openForms().empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(LettersFormTest, TheReminderRunPrintsWhatIsTicked)
{
    for (const auto& [det, daysAgo] : {std::pair{"000020", 3}, std::pair{"000040", 4}})
        ctx.db.insert(db::Row(doslog::table)
                          .set(doslog::dl_dossier, "000101")
                          .set(doslog::dl_type, "R")
                          .set(doslog::dl_det, det)
                          .set(doslog::dl_herinnerdoc, "ALLE")
                          .set(doslog::dl_herinnerdat, ctx.clock.today().addDays(-daysAgo)));
    ui.open("wrdDossierAuto", {Value(""), false, true});
    ASSERT_EQ(ui.activeName(), "kivherinnerselect");
    // The space ticks the row the selection starts on. The checks below show that this is 000020,
    // three days old, and that 000040 stays unticked.
    ui.type(" ");
    ui.screenshot("kivherinnerselect");
    ui.click("ok");
    EXPECT_EQ(logged(), QStringList{"algemeen.odt"});
    // A printed reminder loses its date, so asking for rows of type R that still have one leaves
    // those not yet handled.
    const std::vector<db::Row> due =
        ctx.db.rows(db::Query(doslog::table).where(doslog::dl_type == "R").where(doslog::dl_herinnerdat != QDate()));
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0][doslog::dl_det], "000040");
}

TEST_F(LettersFormTest, TheMergeSettingsAnswerInTheNumbersOfTheMergeComponent)
{
    office::WrdDossierAuto printForm(ctx);
    ui.openModal("kivbrievenoutput", FormArguments::with(office::MergeSettingsRequest{&printForm}));
    EXPECT_EQ(ui.form().caption(), "Samenvoeginstellingen");
    // The list has one row more than there are print events.
    EXPECT_EQ(ui.control<ComboBox>("event").rows().size(), printForm.prtEvents.size() + 1);
    ui.click("cancel");
    EXPECT_FALSE(ui.result().accepted);

    ui.openModal("kivbrievenoutput", FormArguments::with(office::MergeSettingsRequest{&printForm}));
    ui.fill("type", "Lijst");
    ui.click("ok");
    ASSERT_TRUE(ui.result().accepted);
    const auto* settings = ui.result().get<office::MergeSettings>();
    ASSERT_TRUE(settings);
    // Only the type was filled in, so destination keeps its starting value 0, while the choice
    // Lijst comes back as the number 3.
    EXPECT_EQ(settings->destination, 0);
    EXPECT_EQ(settings->documentType, 3);
}

} // namespace
} // namespace orbelin::test
