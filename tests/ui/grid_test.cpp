/*
 * Drives grids, lists and a button menu with simulated keys and clicks on a form, and checks what
 * they show and what reaches the database. The fixture stores three rows; its open function
 * registers a form that holds the controls of the test above a text box named next, and opens it.
 * Tests then act through ui and read back texts, focus, column widths or stored rows. Direct
 * changes to an open grid, such as a refresh or new columns, go through ui.run.
 */
#include "ui/grid/grid.h"

#include "schema/f_dopx.h"
#include "support/forms/form_test.h"
#include "ui/button_menu.h"
#include "ui/controls.h"
#include "ui/move_list.h"

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QStyleOptionHeader>

namespace orbelin {
namespace {

using namespace f_dopx;
using testing::ElementsAre;

class Grid : public test::FormTest {
protected:
    Grid()
    {
        int number = 0;
        for (const char* text : {"Kabel", "Buis", "Lamp"}) {
            ++number;
            // do_det and do_aant both count from 1 to 3, so a quantity also tells which row it
            // came from. do_nulev and do_bobijn are left unset, and stored shows them as 0 and as
            // no x.
            ctx.db.insert(db::Row(table).set(do_det, QString::number(number)).set(do_oms, text).set(do_aant, number));
        }
    }

    void open(const std::function<Item(KivForm&)>& content)
    {
        ui.forms().add("test", [=](Context& user) {
            auto form = std::make_unique<KivForm>(user, FormOptions{});
            form->setContent(Column{content(*form), form->text({}).named("next")});
            return form;
        });
        ui.open("test");
    }
    KivBrowse& grid() const { return ui.control<KivBrowse>("grid"); }
    void clickCell(int row, int column)
    {
        ui.click(*grid().view().viewport(), grid().view().cellRect(row, column).center());
    }
    QString stored()
    {
        QStringList texts;
        for (const db::Row& row : ctx.db.rows(db::Query(table)))
            texts.append(row[do_oms] + "=" + row[do_nulev].toString() + (row[do_bobijn] ? "x" : ""));
        return texts.join(' ');
    }
};

TEST_F(Grid, AnEditedCellIsCheckedLikeAnyControlAndThenStored)
{
    open([](KivForm& form) -> Item {
        // do_nulev may not exceed do_aant: the 9 is refused on the second row, where do_aant is 2,
        // and the 3 is accepted on the third.
        const auto withinBalance = [](db::Row& line) { return line[do_nulev] <= line[do_aant]; };
        auto& lines = form.make<KivBrowse>(
            table,
            GridColumns{
                {"Omschrijving", do_oms},
                GridColumn("Leveren", do_nulev).allowinput().enterisdown().onChange(withinBalance),
                GridColumn("Rest", [](const db::Row& line) { return line[do_aant] - line[do_nulev]; }).like(do_aant),
                GridColumn("Bob", do_bobijn).allowinput().editOnlyIf([](const db::Row& line) {
                    return line[do_oms] == "Kabel";
                }),
            });
        return Column{lines, form.display(lines.field(do_oms))};
    });
    // Enter stores 0.5 and moves down, since the column has enterisdown, so the 9 goes into the
    // second row.
    ui.type("0,5<Enter>9");
    ui.screenshot("grid_edit");
    // The refused 9 holds the cell: neither these keys nor the clicks elsewhere may move the row
    // or the focus.
    ui.type("<Enter><Tab><Down>");
    clickCell(2, 0);
    ui.click("next");
    EXPECT_EQ(ui.focused(), "do_nulev");
    EXPECT_EQ(ui.text("do_oms"), "Buis");
    EXPECT_EQ(stored(), "Kabel=0.5 Buis=0 Lamp=0");

    // Esc gives up the 9, and only then can Down reach the third row; the click on next makes the
    // 3 leave its cell and be stored.
    ui.type("<Esc><Down>3");
    ui.click("next");
    EXPECT_EQ(stored(), "Kabel=0.5 Buis=0 Lamp=3");
    EXPECT_THAT(grid().texts(2), ElementsAre("0.500", "2.000", "0.000"));

    // The clicked cell belongs to Buis, where editOnlyIf says no. After Up the space ticks the
    // cell of Kabel, and Tab leaves the grid from this last column.
    clickCell(1, 3);
    ui.type("<Up> <Tab>");
    EXPECT_EQ(stored(), "Kabel=0.5x Buis=0 Lamp=3");
    EXPECT_EQ(ui.focused(), "next");
}

TEST_F(Grid, TheHeaderSortsAndSearchesWithoutTouchingTheRows)
{
    db::RowSet rows(ctx.db, db::Query(table));
    open([&](KivForm& form) -> Item {
        return form.make<KivBrowseList>(rows, GridColumns{{"Naam", do_oms}}).selectfield(do_bobijn).headerclick_sort();
    });
    QHeaderView& header = grid().view().header();
    ui.click(*header.viewport(), {20, 5});
    EXPECT_THAT(grid().texts(0), ElementsAre("Buis", "Kabel", "Lamp"));
    EXPECT_FALSE(rows.isChanged());

    ui.run([&] { header.sectionDoubleClicked(0); });
    // AM is found inside Lamp, so the search ignores letter case and does not look at the start of
    // the text alone.
    ui.type("AM<Enter>");
    EXPECT_EQ(grid().index(), 2);
    // The top row of the sorted grid is Buis, which is still rows[1] in the set, so the click must
    // mark that row and not rows[0].
    clickCell(0, 0);
    EXPECT_TRUE(rows[1][do_bobijn]);
    EXPECT_EQ(rows[0][do_oms], "Kabel");
    ui.form().release();
}

TEST_F(Grid, ColumnsTakeTheRoomThatTheirTextsNeed)
{
    const QString longest = "VOB 6 GEEL-GROEN ROL 100 METER";
    // The longest text is stored before the form opens, so the widths measured then already allow
    // for it.
    ctx.db.insert(db::Row(table).set(do_det, "4").set(do_oms, longest).set(do_klt, "000001"));
    open([](KivForm& form) -> Item {
        // A description that the rows fill, a short code, and a wide text that they leave empty.
        return form.make<KivBrowse>(table,
                                    GridColumns{{"Omschrijving", do_oms}, {"Klant", do_klt}, {"Artikel", do_art}});
    });
    const GridView& view = grid().view();
    const QHeaderView& header = view.header();
    const auto widths = [&] {
        return std::vector{header.sectionSize(0), header.sectionSize(1), header.sectionSize(2)};
    };
    const auto fillsTheView = [&] { return header.length() == view.viewport()->width(); };
    EXPECT_GE(widths()[0], view.fontMetrics().horizontalAdvance(longest)) << "the description is not cut off";
    EXPECT_TRUE(fillsTheView()) << "the last column takes the spare room";

    const std::vector<int> shown = widths();
    ui.form().resize(ui.form().size() + QSize(200, 0));
    QApplication::processEvents();
    EXPECT_EQ(widths()[0], shown[0]);
    EXPECT_EQ(widths()[2], shown[2] + 200);
    EXPECT_TRUE(fillsTheView());

    // Once seen, the columns keep their widths whatever the rows hold later.
    ctx.db.update(table, do_det == "1", {db::assign(do_oms, longest + longest)});
    ui.run([this] { grid().refreshgrid(); });
    EXPECT_EQ(widths()[0], shown[0]);
}

TEST_F(Grid, AFieldOrderMakesTheColumnsAnewOnEveryRefreshWhileTheActiveRowIsPainted)
{
    bool painted = true;
    open([&](KivForm& form) -> Item {
        return form.make<KivBrowse>(table, GridColumns{{"Omschrijving", do_oms}}).fieldorder("do_det, do_oms,do_aant");
    });
    EXPECT_EQ(grid().columnCount(), 1) << "the columns are made anew by a refresh";
    // The form opens with its one designed column; the refresh replaces it with a column for each
    // listed field, without captions. The blank after the first comma does no harm.
    ui.run([this] { grid().refreshgrid(); });
    ASSERT_EQ(grid().columnCount(), 3);
    EXPECT_THAT(grid().texts(1), ElementsAre("Kabel", "Buis", "Lamp"));
    EXPECT_THAT(grid().texts(2), ElementsAre("1.000", "2.000", "3.000"));
    EXPECT_EQ(grid().column(0).caption(), "");
    const QHeaderView& header = grid().view().header();
    EXPECT_LT(header.sectionSize(0), header.sectionSize(1)) << "a column is as wide as its field";

    painted = false;
    ui.form().release();
    open([&](KivForm& form) -> Item {
        return form.make<KivBrowse>(table, GridColumns{{"Omschrijving", do_oms}})
            .showactive(painted)
            .fieldorder("do_det,do_oms");
    });
    ui.run([this] { grid().refreshgrid(); });
    EXPECT_EQ(grid().columnCount(), 1) << "without the painted row the designed columns stay";
}

TEST_F(Grid, AListTakesItsColumnsAndHeadersFromTwoTexts)
{
    open([](KivForm& form) -> Item {
        auto& list = form.make<KivBrowseList>(table, GridColumns{});
        // The texts may also be given when the grid is set up.
        return list.named("grid").initvar([&list] {
            // list is itself a reference, so capturing it reaches the control in the form and
            // stays valid after this function returns. A source may be a field, with or without
            // its table, or an expression. A caption that begins with & is worked out, so its two
            // quoted parts join to "Omschrijving artikel".
            list.datasource("f_dopx.do_det,UPPER(do_oms),do_aant").headercaptions("Lijn,&'Omschrijving ' + 'artikel'");
        });
    });
    ASSERT_EQ(grid().columnCount(), 3);
    EXPECT_THAT(grid().texts(1), ElementsAre("KABEL", "BUIS", "LAMP"));
    EXPECT_EQ(grid().view().caption(0), "Lijn");
    EXPECT_EQ(grid().view().caption(1), "Omschrijving artikel");
    EXPECT_EQ(grid().view().caption(2), "") << "a header that the text leaves out stays empty";
    const QString name = table.name();
    EXPECT_THAT(grid().tcolumnsources(), ElementsAre(name + ".do_det", "UPPER(do_oms)", name + ".do_aant"));
    // The remembered sources go back on columns that showed other things meanwhile, the expression too.
    ui.run([this] {
        grid().setColumns(GridColumns{
            {"Lijn", do_oms}, {"Omschrijving", do_det}, {"", [](const db::Row&) { return Value(QString("*")); }}});
        grid().restorecolumnsources();
    });
    EXPECT_THAT(grid().texts(0), ElementsAre("1", "2", "3"));
    EXPECT_THAT(grid().texts(1), ElementsAre("KABEL", "BUIS", "LAMP"));
    EXPECT_THAT(grid().texts(2), ElementsAre("1.000", "2.000", "3.000"));

    ui.run([this] {
        auto& list = dynamic_cast<KivBrowseList&>(grid());
        // Both texts are replaced before datasource_invullen makes the columns from them, and
        // three columns become one.
        list.datasource("f_dopx.do_oms").headercaptions("Artikel");
        list.datasource_invullen();
    });
    ASSERT_EQ(grid().columnCount(), 1);
    EXPECT_THAT(grid().texts(0), ElementsAre("Kabel", "Buis", "Lamp"));
    EXPECT_EQ(grid().view().caption(0), "Artikel");
}

TEST_F(Grid, RememberedColumnSourcesGoBackOnTheirColumnsOrOnTheSameFieldsOfOtherRows)
{
    db::RowSet lines(ctx.db, db::Query(table).orderBy(db::Order{do_det}));
    const auto star = [](const db::Row&) { return Value(QString("*")); };
    open([&](KivForm& form) -> Item {
        return form.make<KivBrowse>(lines, GridColumns{{"Lijn", do_det}, {"Omschrijving", do_oms}, {"", star}})
            .savesources();
    });
    const QString name = table.name();
    EXPECT_THAT(grid().tcolumnsources(), ElementsAre(name + ".do_det", name + ".do_oms", ""));

    ui.run([&] {
        grid().setColumns(GridColumns{{"Lijn", do_oms}, {"Omschrijving", do_det}, {"", do_oms}});
        grid().restorecolumnsources();
    });
    EXPECT_THAT(grid().texts(0), ElementsAre("1", "2", "3"));
    EXPECT_THAT(grid().texts(1), ElementsAre("Kabel", "Buis", "Lamp"));
    EXPECT_THAT(grid().texts(2), ElementsAre("Kabel", "Buis", "Lamp")) << "a column without a source keeps its own";

    ui.run([&] {
        grid().setColumns(GridColumns{{"Omschrijving", do_oms}});
        grid().restorecolumnsources();
        grid().restorecolumnsources2();
        grid().refreshgrid();
    });
    EXPECT_THAT(grid().texts(0), ElementsAre("Kabel", "Buis", "Lamp")) << "sources that no longer fit change nothing";

    // The form fills other rows with the same fields, in another order, and binds the columns to them.
    db::WorkTable copy("kopie");
    // The fields carry the names of the stored ones, by which the columns find them again. Their
    // order is reversed, so a match by position would put Doos in the first column.
    const db::AnyField& copyOms = copy.add("do_oms", ValueType::Text, 40);
    const db::AnyField& copyDet = copy.add("do_det", ValueType::Text, 6);
    ui.run([&] {
        grid().setColumns(GridColumns{{"Lijn", do_oms}, {"Omschrijving", do_oms}, {"", star}});
        // The rows are replaced in the same run as the restore, because until then the columns
        // still refer to fields of the stored table, which these rows do not have.
        lines = db::RowSet(copy.table());
        lines.append().setValue(copyOms, QString("Doos")).setValue(copyDet, QString("7"));
        grid().restorecolumnsources2();
    });
    EXPECT_THAT(grid().texts(0), ElementsAre("7"));
    EXPECT_THAT(grid().texts(1), ElementsAre("Doos"));
    EXPECT_THAT(grid().texts(2), ElementsAre("*"));
}

TEST_F(Grid, AHeaderWithoutCaptionsTakesNoRoom)
{
    open([](KivForm& form) -> Item {
        // One caption is enough to keep a header: the first grid has none, the second has one
        // beside an empty one.
        return Row{form.make<KivBrowse>(table, GridColumns{{"", do_oms}}).named("plain"),
                   form.make<KivBrowse>(table, GridColumns{{"", do_bobijn}, {"Omschrijving", do_oms}})};
    });
    EXPECT_TRUE(ui.control<KivBrowse>("plain").view().header().isHidden());
    EXPECT_FALSE(grid().view().header().isHidden());
}

TEST_F(Grid, ACaptionHasTheWholeHeightOfALineSoThatAnUnderscoreIsDrawn)
{
    open([](KivForm& form) -> Item { return form.make<KivBrowse>(table, GridColumns{{"DO_OMS", do_oms}}); });
    const QHeaderView& header = grid().view().header();
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.rect = QRect(0, 0, header.sectionSize(0), header.height());
    // The style tells which part of the header is left for the label; were it lower than the font,
    // the underscore below the baseline would be cut off.
    const QRect text = header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header);
    EXPECT_GE(text.height(), header.fontMetrics().height());
}

TEST_F(Grid, OneGridCanLimitAnother)
{
    ctx.db.insert(db::Row(table).set(do_nr, "B").set(do_oms, "Doos"));
    ctx.db.update(table, do_nr == "", {db::assign(do_nr, "A")});
    open([](KivForm& form) -> Item {
        // lines is made first because the callback of orders needs it, while the Row still lists
        // orders before it.
        auto& lines = form.make<KivBrowse>(table, GridColumns{{"Lijn", do_oms}}).named("lines");
        auto& orders = form.make<KivBrowse>(table, GridColumns{{"Order", do_nr, tag::code}}).tabLeaves();
        orders.onRowChange([&] { lines.setfilterkey(tag::code, {orders.row()[do_nr]}); });
        return Row{orders, lines, form.display(lines.field(do_oms))};
    });
    EXPECT_THAT(ui.control<KivBrowse>("lines").texts(0), ElementsAre("Kabel", "Buis", "Lamp"));
    // The b searches the order grid and makes B current, which narrows lines to Doos. Tab then
    // moves on to lines, and the search text is empty again.
    ui.type("b<Tab>");
    EXPECT_THAT(ui.control<KivBrowse>("lines").texts(0), ElementsAre("Doos"));
    EXPECT_EQ(ui.text("do_oms") + ui.focused() + grid().zoekstr(), "Dooslines");
}

TEST_F(Grid, AButtonMenuIsPutTogetherAtEveryClick)
{
    int runs = 0;
    open([&](KivForm& form) -> Item {
        auto& menu = form.make<KivButtonMenu>("Acties");
        // The second function hides its item when it returns true. It is asked at each click, so
        // Eenmaal is gone once runs is 1. Later stays out, as no form named unknown is registered.
        menu.menuadditem(
                "Eenmaal", [&] { ++runs; }, [&] { return runs > 0; })
            .addSeparator();
        menu.addFormItem("Later", "unknown", [] {}).menuadditem("Altijd", [] {});
        return menu;
    });
    ui.click("acties");
    EXPECT_THAT(ui.menu(), ElementsAre("Eenmaal", "Altijd"));
    ui.choose("Eenmaal");
    ui.click("acties");
    EXPECT_THAT(ui.menu(), ElementsAre("Altijd"));
    ui.choose("Altijd");
    EXPECT_EQ(runs, 1);
}

TEST_F(Grid, ListsAlwaysHaveAChoiceAndMoveTheirItemsInOrder)
{
    open([](KivForm& form) -> Item {
        // The bound value starts at 0, which names no item, and the list turns it into 1:
        // positions count from 1.
        return Row{form.make<KivList>(Binding::holding(0), QStringList{"Een", "Twee"}),
                   form.make<KivMoveList>(QStringList{"a", "b", "c"}, QStringList{"z"})};
    });
    EXPECT_EQ(ui.value("list"), Value(1));
    // In the move list Down goes from a to b and Shift+Down extends the choice to c, so add moves
    // two items, in their own order, behind z.
    ui.type("<Down><Tab><Down><Shift+Down>");
    EXPECT_EQ(ui.value("list"), Value(2));
    EXPECT_EQ(ui.control<KivList>("list").searchlist("TW", false), 2);
    ui.screenshot("lists");
    ui.click("add");
    const auto& lists = ui.control<KivMoveList>("movelist");
    EXPECT_THAT(lists.selected(), ElementsAre("z", "b", "c"));
    // removeAll puts the items behind the a that stayed, z included, and does not return them to
    // their first places.
    ui.click("removeAll");
    EXPECT_THAT(lists.source(), ElementsAre("a", "z", "b", "c"));
}

} // namespace
} // namespace orbelin
