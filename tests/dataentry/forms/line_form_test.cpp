/*
 * Follows the delivery lines of a customer from the keyboard to the table. An edit changes lines
 * held in memory by the line engine, and the save of the customer writes them together with the
 * master record, while an undo throws them away. The tests therefore compare two views, shown()
 * for the lines on screen and stored() for the rows in the database. Others cover the shortcut
 * keys, a list that cannot be focused, columns given as text, and a line whose write is refused.
 */
#include "core/prompt.h"
#include "dataentry/detail_data.h"
#include "sample_forms.h"

namespace orbelin {
namespace {

using namespace f_kapx;

class LineForm : public test::DataFormTest {
protected:
    LineForm() { ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "000001").set(klpx::kl_nam, "Elektro Maes")); }

    // Goes to the customer first and then shows the delivery page, since lines on a hidden page
    // are not loaded until it is shown.
    void openCustomers()
    {
        ui.open("klanten");
        ui.run([&] { ui.form<KivDataForm>().goTo("000001"); });
        ui.click("levering");
    }

    test::Customers& customers() { return ui.form<test::Customers>(); }
    KivPageControl& lines() { return customers().addresses(); }

    /// The lines on screen: code=name.
    QString shown()
    {
        QStringList texts;
        for (int index = 0; index < lines().count(); ++index)
            texts.append(lines().at(index)[ka_cod] + "=" + lines().at(index)[ka_nam]);
        return texts.join(' ');
    }
    QString stored()
    {
        QStringList texts;
        for (const db::Row& row : ctx.db.rows(db::Query(tag::klant, {"000001"}).orderBy({ka_cod})))
            texts.append(row[ka_cod] + "=" + row[ka_nam]);
        return texts.join(' ');
    }
    // The Tab leaves the name field, which puts the typed text into the line.
    void addLine(const QString& name, LineCommand command = LineCommand::New)
    {
        ui.run([&] { lines().run(command); });
        ui.type(name + "<Tab>");
    }
};

TEST_F(LineForm, LinesAreAddedInsertedDeletedUndoneAndStoredUnderTheirCodes)
{
    openCustomers();
    ui.type("<F6>");
    addLine("Magazijn");
    addLine("Winkel");
    addLine("Depot", LineCommand::Insert);
    // New lines are numbered in steps of 20, giving 20 and 40. Insert goes in front of the current
    // line, here the second, and takes the number halfway: 30.
    EXPECT_EQ(shown(), "000020=Magazijn 000030=Depot 000040=Winkel");
    ui.run([&] { lines().run(LineCommand::Delete); });
    EXPECT_EQ(ui.answer("Ja"), "Wilt u zeker dit record schrappen");
    EXPECT_EQ(shown(), "000020=Magazijn 000040=Winkel");
    // Still empty, because the lines of an offline engine stay in memory until the save.
    EXPECT_EQ(stored(), "");
    ui.type("<Esc>");
    EXPECT_EQ(ui.answer("Ja"), "wenst u zeker wijzigingen ongedaan te maken ?");
    EXPECT_EQ(shown(), "");

    ui.type("<F6>");
    addLine("Magazijn");
    addLine("Winkel");
    // Insert works from the current line; index 1 is the one coded 000040.
    ui.run([&] { lines().goTo(1); });
    addLine("Depot", LineCommand::Insert);
    ui.screenshot("customer-delivery-addresses");
    ui.type("<PgDown>");
    EXPECT_EQ(status(), RecordStatus::Browse);
    EXPECT_EQ(stored(), "000020=Magazijn 000030=Depot 000040=Winkel");

    ui.run([&] { ui.form().nvExit(); });
    ui.open("klanten");
    ui.run([&] { ui.form<KivDataForm>().goTo("000001"); });
    // Lines on a page that is not shown wait for it.
    EXPECT_EQ(shown(), "");
    ui.click("levering");
    EXPECT_EQ(shown(), "000020=Magazijn 000030=Depot 000040=Winkel");
}

TEST_F(LineForm, TheKeysOfTheDetailBarsWorkTheLinesInAnEdit)
{
    openCustomers();
    ui.type("<F6><Ctrl+PgUp>Magazijn<Tab><Ctrl+PgUp>Winkel<Tab>");
    EXPECT_EQ(shown(), "000020=Magazijn 000040=Winkel");
    ui.press("Ctrl+Up");
    EXPECT_EQ(lines().line()[ka_nam], "Magazijn");
    ui.press("Ctrl+Down");
    // Ctrl+Up and Ctrl+Down have made the second line current again, so that is the one deleted.
    ui.press("Ctrl+Del");
    EXPECT_EQ(ui.answer("Ja"), "Wilt u zeker dit record schrappen");
    EXPECT_EQ(shown(), "000020=Magazijn");
    ui.type("<PgDown>");
    EXPECT_EQ(stored(), "000020=Magazijn");
}

TEST_F(LineForm, ANewLineWhoseListCannotTakeTheFocusSaysSoInPassing)
{
    openCustomers();
    ui.type("<F6><Ctrl+PgUp>Magazijn<Tab>");
    EXPECT_NE(ui.notice(), "lukt niet");
    ui.run([&] {
        // Hides the list; the refresh applies the option, so that the next new line finds nothing
        // to focus.
        ui.control("datadetail.browselist").options().uservisible = false;
        ui.form().refreshform();
    });
    ui.type("<Ctrl+PgUp>");
    EXPECT_EQ(ui.notice(), "lukt niet");
    EXPECT_EQ(lines().count(), 2) << "the line is added all the same";
}

TEST_F(LineForm, TheColumnsOfTheLinesCanBeGivenAsText)
{
    ctx.db.insert(
        db::Row(table).set(ka_ref, "000001").set(ka_cod, "000020").set(ka_nam, "Magazijn").set(ka_gem, "Gent"));
    openCustomers();
    auto& detail = ui.control<KivDataDetail>("levering.datadetail");
    // Split at ";", so that the expression keeps its comma.
    ui.run([&] {
        // The ampersand marks a caption as an expression, so the third becomes Gemeente. In the
        // second source PADR cuts the name to three characters and a comma is added, which gives
        // "Mag," in the grid.
        detail.headercaptions("Code,$DETAIL.ZONDERTEKST,&'Gem' + 'eente'")
            .datasource("vwadres.ka_cod;PADR(vwadres.ka_nam, 3) + ',';UPPER(ka_gem) as ka_gem");
        ui.form().refreshform();
    });
    KivBrowseList& grid = detail.grid();
    ASSERT_EQ(grid.columnCount(), 3);
    EXPECT_THAT(grid.texts(0), testing::ElementsAre("000020"));
    EXPECT_THAT(grid.texts(1), testing::ElementsAre("Mag,"));
    EXPECT_THAT(grid.texts(2), testing::ElementsAre("Gent")) << "the field after \"as\" is shown";
    EXPECT_EQ(grid.view().caption(1), "$DETAIL.ZONDERTEKST") << "a key without a text shows as written";
    EXPECT_EQ(grid.view().caption(2), "Gemeente");
    // A plain field comes back under the table's own name instead of the alias vwadres, while an
    // expression is returned as it was written.
    const QString name = table.name();
    EXPECT_THAT(grid.tcolumnsources(),
                testing::ElementsAre(name + ".ka_cod", "PADR(vwadres.ka_nam, 3) + ','", name + ".ka_gem"));
    // Put back after the lines were read anew, the expression still names the rows by the alias of its text.
    ui.run([&] { grid.restorecolumnsources(); });
    EXPECT_THAT(grid.texts(1), testing::ElementsAre("Mag,"));

    // With commas alone, they separate the sources.
    ui.run([&] {
        detail.headercaptions("").datasource("vwadres.ka_nam,ka_cod");
        ui.form().refreshform();
    });
    EXPECT_EQ(grid.columnCount(), 2);
}

TEST_F(LineForm, ALineThatCannotBeStoredLeavesTheRecordUnsavedAndTheEditsOnScreen)
{
    ctx.db.insert(db::Row(table).set(ka_ref, "000001").set(ka_cod, "000020").set(ka_nam, "Magazijn"));
    openCustomers();
    lines().settings.updaterecalways = true;
    // The line named Fout is refused by an exception; for other lines the hook returns false and
    // the write goes ahead, as it does for the mended one below.
    lines().hooks.updaterecproc = [](db::Row& line, const db::Row&) {
        if (line[ka_nam] == "Fout")
            throw WriteRefused("Deze levering kan niet bewaard worden");
        return false;
    };
    ui.type("<F6>");
    addLine("Fout");
    // Changes the customer too, so that the refused save can be shown to leave both tables as they
    // were.
    ui.click("gegevens");
    ui.fill("kl_nam", "Maes & Zonen");
    ui.type("<PgDown>");
    EXPECT_EQ(ui.answer(), "Deze levering kan niet bewaard worden");
    EXPECT_EQ(status(), RecordStatus::Edit);
    EXPECT_EQ(ui.text("kl_nam"), "Maes & Zonen");
    EXPECT_EQ(shown(), "000020=Magazijn 000040=Fout");
    EXPECT_EQ(ctx.db.lookup(klpx::tag::code, {"000001"}, klpx::kl_nam), "Elektro Maes");
    EXPECT_EQ(stored(), "000020=Magazijn");

    // Mended, the same save goes through.
    ui.click("levering");
    ui.run([&] { lines().goTo(1); });
    ui.fill("ka_nam", "Filiaal");
    ui.type("<PgDown>");
    EXPECT_EQ(status(), RecordStatus::Browse);
    EXPECT_EQ(stored(), "000020=Magazijn 000040=Filiaal");
    EXPECT_EQ(ctx.db.lookup(klpx::tag::code, {"000001"}, klpx::kl_nam), "Maes & Zonen");
}

} // namespace
} // namespace orbelin
