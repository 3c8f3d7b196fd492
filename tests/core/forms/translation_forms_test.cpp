/*
 * Tests the editor that opens on a right click in translation mode and the form that browses the
 * whole translation database. Supplied texts are in the vertaal table and changes made by the user
 * go to vertaalu, so the tests plant rows in the first and read the second through own. A language
 * without a text of its own borrows one for display, and such a borrowed text must not be stored.
 * Controls find their text by form name and control name, as in PROEF.LBL_NAAM.
 */
#include "core/forms/translation_forms.h"
#include "core/keyed_rows.h"
#include "schema/vertaal.h"
#include "schema/vertaalu.h"
#include "support/forms/form_test.h"
#include "ui/controls.h"
#include "ui/grid/grid.h"
#include "ui/grid/grid_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

using ::testing::ElementsAre;

class TranslationForms : public FormTest {
protected:
    TranslationForms()
    {
        registerTranslationForms(ui.forms());
        // A form with one labelled field is enough: the caption Naam yields the control lbl_naam,
        // and with the form's name that gives the key planted below.
        ui.forms().add("proef", [](Context& user) {
            auto form = std::make_unique<KivForm>(user, FormOptions{.caption = "Proef"});
            form->setContent(Fields{{"Naam", form->text({})}});
            return form;
        });
        ctx.appl.taaldb = true;
        translate(vertaal::tag::code, "N", "PROEF.LBL_NAAM", "Naam");
    }

    void translate(const db::Tag& tag, const QString& language, const QString& key, const QString& text)
    {
        // The table comes from the tag, so the helper itself is not tied to one of the two
        // translation tables.
        storeByKey(ctx.db, tag, {language, key}, tag.table->field("vt_oms"), text);
    }

    QStringList own()
    {
        QStringList found;
        for (const db::Row& row : ctx.db.rows(db::Query(vertaalu::table)))
            found << row[vertaalu::vt_taal] + ":" + row[vertaalu::vt_code] + "=" + row[vertaalu::vt_oms];
        return found;
    }

    QStringList column(const QString& grid, int index) { return ui.control<KivBrowse>(grid).texts(index); }

    /// The editor of the label's key, from a right click in translation mode.
    void editLabel()
    {
        ui.open("proef");
        ui.rightClick("lbl_naam");
        ASSERT_EQ(ui.activeName(), "vertaal");
    }
};

TEST_F(TranslationForms, ARightClickInTranslationModeStoresTheChangedLanguageOnly)
{
    ctx.sysvar.vertaal = true;
    editLabel();
    EXPECT_EQ(ui.form().caption(), "Vertaling (PROEF.LBL_NAAM)");
    // Only N has a stored text. The other three rows show it as a stand-by.
    EXPECT_THAT(column("grdvertaal", 0), ElementsAre("N", "F", "E", "D"));
    EXPECT_THAT(column("grdvertaal", 1), ElementsAre("Naam", "Naam", "Naam", "Naam"));
    // One step down is the F row, and typing there replaces its text.
    ui.type("<Down>Nom");
    ui.screenshot("translation_editor");
    ui.press("Esc");
    EXPECT_EQ(ui.activeName(), "proef") << "Escape saves like Ok";
    // E and D showed Naam as well, but they were not touched and get no row.
    EXPECT_THAT(own(), ElementsAre("F:PROEF.LBL_NAAM=Nom"));

    // With F as the user's language the stand-by changes too: E and D now show Nom, while N keeps
    // its own text.
    ctx.appl.taal = "F";
    ui.rightClick("lbl_naam");
    EXPECT_THAT(column("grdvertaal", 1), ElementsAre("Naam", "Nom", "Nom", "Nom"))
        << "a language without its own text shows that of the user";
    ui.click("ok");
    EXPECT_EQ(ui.text("lbl_naam"), "Nom") << "the control shows the text in the user's language";
}

TEST_F(TranslationForms, TheCloseBoxDiscardsAndPasteTakesTheClipboard)
{
    ctx.sysvar.vertaal = true;
    editLabel();
    // Enter completes the entry in the grid, so the close box has a finished change to discard and
    // not just a cell being edited.
    ui.type("<Down><Down>Name<Enter>");
    ui.run([this] { ui.form().close(); });
    EXPECT_EQ(ui.activeName(), "proef");
    EXPECT_TRUE(own().isEmpty());

    QGuiApplication::clipboard()->setText("Name of the customer");
    ui.rightClick("lbl_naam");
    // Three steps down reach D, the row that the paste has to fill.
    ui.type("<Down><Down><Down>");
    ui.click("cmdpaste");
    EXPECT_THAT(column("grdvertaal", 1), ElementsAre("Naam", "Naam", "Naam", "Name of the customer"));
    ui.click("ok");
    EXPECT_THAT(own(), ElementsAre("D:PROEF.LBL_NAAM=Name of the customer"));
}

TEST_F(TranslationForms, ARightClickInsideTheEditorOpensNoSecondEditor)
{
    ctx.sysvar.vertaal = true;
    ctx.appl.vertaal = true;
    editLabel();
    QHeaderView& header = ui.control<KivBrowse>("grdvertaal").view().header();
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        ui.run([&] {
            // A point 5 pixels inside the second column's header, clear of the border between the
            // columns.
            const QPoint at(header.sectionPosition(1) + 5, 5);
            QMouseEvent press(QEvent::MouseButtonPress, at, header.viewport()->mapToGlobal(at), button, button,
                              Qt::NoModifier);
            QMouseEvent release(QEvent::MouseButtonRelease, at, header.viewport()->mapToGlobal(at), button,
                                Qt::NoButton, Qt::NoModifier);
            // The events go straight to the header's viewport, because the header is part of the
            // grid and has no control name to click on. Press and release together make a full
            // click.
            QCoreApplication::sendEvent(header.viewport(), &press);
            QCoreApplication::sendEvent(header.viewport(), &release);
        });
        // An editor opened for the header would bring its own key into the caption, so an
        // unchanged caption shows that none came up.
        EXPECT_EQ(ui.form().caption(), "Vertaling (PROEF.LBL_NAAM)") << "a header";
    }
    ui.rightClick("ok");
    ui.rightClick("");
    EXPECT_EQ(ui.form().caption(), "Vertaling (PROEF.LBL_NAAM)") << "a button or the form";
    ui.click("ok");
    EXPECT_EQ(ui.activeName(), "proef");
}

TEST_F(TranslationForms, TheDatabaseFiltersEditsAndGroupsTheKeys)
{
    // FAK has no point, and KLANTEN.CAPTION exists in two languages. The list shows a key once,
    // however many languages it has.
    translate(vertaal::tag::code, "N", "FAK", "Factuur");
    translate(vertaal::tag::code, "F", "KLANTEN.CAPTION", "Clients");
    translate(vertaal::tag::code, "N", "KLANTEN.CAPTION", "Klanten");
    ui.open("vertaaldb");
    EXPECT_EQ(ui.form().caption(), "Vertaalings Database");
    EXPECT_THAT(column("grdvertalingen", 0), ElementsAre("FAK", "KLANTEN.CAPTION", "PROEF.LBL_NAAM"));
    EXPECT_EQ(ui.text("lblfilter"), "Filter : No");

    ui.click("cmdfilter");
    // The star takes PROEF.LBL_, n the N, the question mark one A, and am the rest of NAAM.
    ui.type("*n?am<Enter>");
    EXPECT_EQ(ui.text("lblfilter"), "Filter : *n?am");
    EXPECT_THAT(column("grdvertalingen", 0), ElementsAre("PROEF.LBL_NAAM")) << "lower case finds capitals";
    ui.click("cmdfilter");
    // Without wildcards a part of the key is enough: KLANT finds KLANTEN.CAPTION.
    ui.type("KLANT<Enter>");
    EXPECT_THAT(column("grdvertalingen", 1), ElementsAre("Klanten")) << "the text in the user's language";

    // The point lies in the first row, which is the only one left by the filter.
    ui.doubleClick("grdvertalingen", {10, 5});
    ASSERT_EQ(ui.activeName(), "vertaal");
    ui.type("Klanten en prospecten<Enter>");
    ui.click("ok");
    EXPECT_THAT(column("grdvertalingen", 1), ElementsAre("Klanten en prospecten"));
    ui.click("cmdfilter");
    // An empty entry lifts the filter.
    ui.type("<Enter>");
    EXPECT_THAT(column("grdvertalingen", 1), ElementsAre("Factuur", "Klanten en prospecten", "Naam"))
        << "the full list follows too";

    ui.click("pages.meest_recente_vertalingen");
    // The key edited a moment ago heads the list of recent ones.
    EXPECT_EQ(column("grdrecent", 0).first(), "KLANTEN.CAPTION");

    ui.click("pages.items");
    // The part before the point is the item and the part after it the code, both shown in lower
    // case.
    EXPECT_THAT(column("lstitems", 0), ElementsAre("klanten", "proef")) << "a key without a point has no item";
    EXPECT_THAT(column("lstcodes", 0), ElementsAre("caption"));
    EXPECT_THAT(column("lstcodes", 1), ElementsAre("Klanten en prospecten"));
    // Choosing F shows the supplied French text. The edit above changed N alone.
    ui.click("cbotaal");
    ui.type("F<Enter>");
    EXPECT_EQ(ui.value("cbotaal").text(), "F");
    EXPECT_THAT(column("lstcodes", 1), ElementsAre("Clients"));
    ui.screenshot("translation_database");
}

} // namespace
} // namespace orbelin::test
