/*
 * Drives the customer look-up, its filter form, the free text search and the multi-select through
 * keys and mouse, and checks what each hands back. The fixture fills six customers and registers
 * the look-up with its filter form; the last two tests register a form of their own. Results come
 * back through ui.result(), while the chosen search order is also left in ctx.appl.searchorder.
 * Several tests open the same look-up repeatedly, because what an earlier opening stored decides
 * how the next one starts, so the order of the steps matters.
 */
#include "core/user_properties.h"
#include "platform/values/number_text.h"
#include "schema/klpx.h"
#include "schema/proper.h"
#include "support/forms/form_test.h"
#include "ui/lookup/filter_form.h"
#include "ui/lookup/lookup_form.h"
#include "ui/lookup/multi_select.h"
#include "ui/lookup/search_form.h"

namespace orbelin {
namespace {

using namespace klpx;
using testing::ElementsAre;

class Lookup : public test::FormTest {
protected:
    Lookup()
    {
        int number = 0;
        // Codes run from 000011 to 000066 in this order, and odd places get Gent, even ones Aalst.
        // The two D'Hondt names differ only where 5%_X has wildcard characters of SQL: as a
        // pattern it would match 50aX too.
        for (const char* name : {"Peeters", "Maes", "D'Hondt 5%_X", "Janssens", "D'Hondt 50aX", "Jacobs"}) {
            const QString code = QString::number(++number * 11).rightJustified(6, '0');
            ctx.db.insert(
                db::Row(table).set(kl_cod, code).set(kl_opv, name).set(kl_wpl, number % 2 ? "Gent" : "Aalst"));
        }
        ui.forms().add<KivFilter>("filtklant", FilterRows{{"Roepnaam", upper(kl_opv)}, {"Gemeente", upper(kl_wpl)}});
        ui.forms().add<KivBrowseSearch>("serklt",
                                        LookupOptions{.caption = "Klanten",
                                                      .table = table,
                                                      .returnkey = kl_cod,
                                                      .regfrm = "SRKLT",
                                                      .columns = {{"Opvraagnaam", kl_opv, tag::opv},
                                                                  {"Telefoon", kl_tel},
                                                                  {"Nummer", kl_cod, tag::klcode, 6},
                                                                  GridColumn("Gemeente", kl_wpl).createindex(),
                                                                  {"Gebl", kl_geblok},
                                                                  {"Limiet", kl_limiet}},
                                                      .filterform = "filtklant"});
    }

    KivBrowse& grid() const { return ui.form<KivBrowseSearch>().grid(); }
    // Caption and row in one string, since the caption shows the search text between angle
    // brackets and the two have to agree.
    QString standing() const { return ui.form().caption() + " " + grid().row()[kl_opv]; }

    // Sends the events straight to the widget. The moves name no button of their own but report
    // the left one as held, and the release reports none held, as Qt does for a real mouse.
    static void drag(QWidget& widget, QPoint from, QPoint to)
    {
        const auto send = [&](QEvent::Type type, QPoint position, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent event(type, position, widget.mapToGlobal(position), button, held, Qt::NoModifier);
            QApplication::sendEvent(&widget, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
};

TEST_F(Lookup, TypingFindsTheRowAndTheColumnIsRemembered)
{
    // No name starts with JX, so the x is dropped and the search stands at J, on Jacobs.
    ui.openModal("serklt", {"jx"});
    EXPECT_EQ(standing(), "Klanten <J> Jacobs");
    ui.type("an");
    EXPECT_EQ(standing(), "Klanten <JAN> Janssens");
    ui.screenshot("lookup");
    // Tab passes over Telefoon, which has neither a tag nor an index, to Nummer. That column is 6
    // wide, so 22 is sought as 000022.
    ui.type("<Backspace><Tab>22");
    EXPECT_EQ(standing(), "Klanten <000022> Maes");
    ui.type("<Down><Enter>");
    EXPECT_EQ(ui.result().text(), "000033");
    EXPECT_EQ(ui.result().get<LookupChoice>()->row[kl_wpl], "Gent");
    EXPECT_EQ(ctx.appl.searchorder, "klcode");

    ui.openModal("serklt");
    EXPECT_THAT(grid().texts(2), ElementsAre("000011", "000022", "000033", "000044", "000055", "000066"));
    ui.type("<Tab>g<Esc>");
    EXPECT_EQ(ui.result().text(), "");
    EXPECT_EQ(ctx.appl.searchorder, "");

    ui.openModal("serklt");
    EXPECT_EQ(grid().activeColumn(), 2) << "a cancelled look-up remembers nothing";
    // Right leads from Nummer to Gemeente, where g finds the first Gent customer, 000011.
    ui.type("<Right>g<Enter>");
    EXPECT_EQ(ui.result().text(), "000011");
    EXPECT_EQ(ctx.appl.searchorder, "") << "a column without a tag hands back no order";

    // Stores a column under the look-up's regfrm on which it cannot start: it gives a notice and
    // falls back to the first column.
    RegSet(ctx, "SRKLT", ctx.appl.user, fixedNumber(2));
    ui.openModal("serklt");
    EXPECT_EQ(ui.notice(), "create index");
    EXPECT_EQ(grid().activeColumn(), 0);
    EXPECT_EQ(ui.focused(), "grid");
    ui.type("<Esc>");
}

TEST_F(Lookup, AFilterTakesEveryCharacterAsItIsTyped)
{
    ui.openModal("serklt", LookupRequest{.fixedFilter = kl_wpl == "Aalst"}.arguments());
    EXPECT_THAT(grid().texts(0), ElementsAre("Jacobs", "Janssens", "Maes"));
    // Here % and _ count as plain characters, so D'Hondt 50aX stays out. The row found is in Gent,
    // so the typed filter takes the place of the fixed one on Aalst instead of narrowing it.
    ui.type("<Ctrl+F2><Tab>'hondt 5%_");
    ui.screenshot("filter");
    ui.type("<Enter>");
    EXPECT_THAT(grid().texts(0), ElementsAre("D'Hondt 5%_X"));
    // The first box gives the start of the name and the second a text within it, where ? is one
    // character and * any run: s?e*s matches the ssens of Janssens, and nothing in Jacobs.
    ui.type("<Ctrl+F2>ja<Tab>s?e*s<Enter>");
    EXPECT_THAT(grid().texts(0), ElementsAre("Janssens"));
    // The first Enter closes the filter form, the second presses on in a look-up without rows,
    // which is accepted with an empty result.
    ui.type("<Ctrl+F2>zz<Enter><Enter>");
    EXPECT_TRUE(ui.result().accepted);
    EXPECT_EQ(ui.result().text(), "");

    ui.openModal("serklt", LookupRequest{.userFilter = kl_wpl == "Gent"}.arguments());
    // Cancelling the filter form drops the user filter: all six customers show, not just the three
    // from Gent.
    ui.type("<Ctrl+F2><Esc>");
    EXPECT_EQ(grid().texts(0).size(), 6);
    ui.type("<Esc>");
    ui.openModal("filtklant");
    ui.type("<Esc>");
    EXPECT_EQ(ui.result().text(), "EXIT");
}

TEST_F(Lookup, SizeAndColumnsAreKeptOnThisPcOnly)
{
    ui.openModal("serklt");
    const QSize designed = ui.form().size();
    ui.form().resize(designed + QSize(-40, 60));
    EXPECT_EQ(ui.form().size(), designed + QSize(0, 60)) << "not smaller than designed";
    QApplication::processEvents();
    QHeaderView& header = grid().view().header();
    const int width = header.sectionSize(0);
    // Grabs the right edge of the first column and pulls it 30 pixels to the left.
    drag(*header.viewport(), {width - 1, 5}, {width - 31, 5});
    // The position is read after the first drag, which has shifted this column. Dropped at the far
    // left it gets order 1; as designed it is 3.
    drag(*header.viewport(), {header.sectionPosition(2) + 20, 5}, {5, 5});
    ui.type("<Esc>");

    ui.openModal("serklt");
    EXPECT_EQ(ui.form().size(), designed + QSize(0, 60));
    EXPECT_EQ(grid().view().header().sectionSize(0), width - 30);
    EXPECT_EQ(grid().columnOrder(2), 1);
    ui.type("<Esc>");

    // The empty condition changes every stored property row, so the size and columns kept above
    // now belong to another PC and are not found.
    ctx.db.update(proper::table, {}, {db::assign(*proper::tag::propuser.keys.front().expr.field(), "OTHER PC")});
    ui.openModal("serklt");
    EXPECT_EQ(ui.form().size(), designed);
    EXPECT_EQ(grid().columnOrder(2), 3);
    ui.type("<Esc>");
}

TEST_F(Lookup, AKeyReadsOnePageWhateverTheTableHolds)
{
    std::vector<db::Row> many;
    for (int number = 1000; number < 1400; ++number)
        many.push_back(db::Row(table).set(kl_cod, QString::number(number)).set(kl_opv, "K" + QString::number(number)));
    ctx.db.insertAll(many);
    ui.openModal("serklt");
    const qint64 before = ctx.db.statementCount();
    ui.type("k12");
    // Three keys may cost two statements each, however many of the 400 added rows match.
    EXPECT_LE(ctx.db.statementCount() - before, 6);
    EXPECT_EQ(grid().texts(0).size(), grid().view().pageSize());
    // K12 puts K1200 at the top, so row 2, counted from 0, is K1202.
    ui.click(*grid().view().viewport(), grid().view().cellRect(2, 1).center());
    EXPECT_EQ(grid().row()[kl_opv], "K1202");
    ui.doubleClick("grid");
    EXPECT_THAT(ui.result().text().toStdString(), testing::StartsWith("12"));
}

TEST_F(Lookup, TheSearchFormFindsATextAnywhereOnEnter)
{
    ui.forms().add<KivBrowseSearch2>("zoek", SearchOptions{.basefile = table,
                                                           .searchfields = {kl_opv, kl_wpl},
                                                           .showfields = {{"Naam", kl_opv}, {"Gemeente", kl_wpl}},
                                                           .returnfield = kl_cod,
                                                           .sqlfilter = kl_opv != "Jacobs",
                                                           .sqlorderby = {kl_opv}});
    // Three customers live in Aalst, but the form's own filter leaves out Jacobs and the caller's
    // Maes.
    ui.openModal("zoek", LookupRequest{.start = " ALS", .userFilter = kl_opv != "Maes"}.arguments());
    const KivBrowse& list = ui.control<KivBrowse>("brwSearch");
    EXPECT_THAT(list.texts(0), ElementsAre("Janssens"));
    ui.type("<Backspace><Backspace><Backspace><PgDown>");
    EXPECT_THAT(list.texts(0), ElementsAre("Janssens")) << "Page Down on no text finds nothing new";
    // Typing alone does not search: the list waits for Enter. The brace is refused, * is a
    // wildcard and % is literal, so only the name with a percent sign fits.
    ui.type("'H*{%");
    EXPECT_THAT(list.texts(0), ElementsAre("Janssens"));
    EXPECT_EQ(ui.text("txtSearchString"), "'H*%");
    ui.type("<Enter>");
    EXPECT_THAT(list.texts(0), ElementsAre("D'Hondt 5%_X"));
    ui.screenshot("search");
    ui.type("<Enter>");
    EXPECT_EQ(ui.result().text(), "000033");
}

TEST_F(Lookup, TheMultiSelectAnswersWithTheTickedCodes)
{
    const Choices rows{{"Alfa", "A"}, {"Beta", "B"}, {"Beide", "BC"}, {"Delta", "D"}};
    ui.forms().add<KivMultiSelect>("kies", MultiSelectOptions{"Kies", "Naam", rows, true});
    // ABC contains the codes A, B and BC, so these start ticked. The plus key then unticks B, and
    // the click on row 3 ticks D.
    ui.openModal("kies", {"ABC"});
    ui.type("<Down>+");
    GridView& view = ui.control<KivBrowse>("brwSelect").view();
    ui.click(*view.viewport(), view.cellRect(3, 1).center());
    ui.screenshot("multi_select");
    ui.click("ok");
    EXPECT_EQ(ui.result().text(), "'A','BC','D'");
}

} // namespace
} // namespace orbelin
