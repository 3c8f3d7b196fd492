/*
 * Works the stock windows by keyboard and click: typing stock figures in a grid, taking and
 * editing an inventory, recomputing article figures and booking a flex production. Each test
 * starts from the same two articles, C1 and C2, both with 10 in stock, and compares the stored
 * rows with what the grid and fields show. Where several users matter, a second test user works on
 * the same firm while the window is open.
 */
#include "platform/db/database.h"
#include "platform/db/edit_lock.h"
#include "pricing/forms/register_forms.h"
#include "schema/f_arpx.h"
#include "schema/f_bvpx.h"
#include "schema/f_grpx.h"
#include "schema/f_ivdpx.h"
#include "schema/f_ivhpx.h"
#include "schema/f_sarpx.h"
#include "stock/forms/register_forms.h"
#include "stock/inventory.h"
#include "stock/movement.h"
#include "support/forms/form_test.h"
#include "ui/grid/grid.h"

#include <QHeaderView>

namespace orbelin::test {
namespace {

using namespace f_arpx;
using namespace f_bvpx;

class StockForms : public FormTest {
protected:
    StockForms()
    {
        registerPricingForms(ui.forms());
        registerStockForms(ui.forms());
        // Clears the article table first, so that C1 and C2 are the only articles. A new inventory
        // then has exactly two lines, a count that the tests rely on.
        ctx.db.remove(f_arpx::table, {});
        ctx.db.insert(db::Row(f_grpx::table).set(f_grpx::gr_cod, "KB").set(f_grpx::gr_oms, "Kabels"));
        for (const QString code : {"C1", "C2"})
            ctx.db.insert(db::Row(f_arpx::table)
                              .set(ar_grc, "KB")
                              .set(ar_cod, code)
                              .set(ar_omn, "Kabel " + code)
                              .set(ar_voorraad, true)
                              .set(ar_vor, 10)
                              .set(ar_gak, 2));
    }

    // A code that isn't found gives a blank row instead of an error, so a wrong code shows up as a
    // failed comparison.
    db::Row article(const QString& code) { return ctx.db.findOrBlank(f_arpx::tag::arcod, {"KB", code}); }

    // One text per logged movement, as article, document, movement kind, quantity and info. For
    // example "C1 W/K/2/telling" is 2 added to C1 with the info typed in the window.
    QStringList log()
    {
        QStringList rows;
        for (const db::Row& row : ctx.db.rows(db::Query(f_bvpx::table)))
            rows << row[bv_art] + ' ' + row[bv_dok] + '/' + row[bv_bew] + '/' + row[bv_aant].toString() + '/' +
                        row[bv_inf];
        return rows;
    }

    KivBrowse& grid(const QString& name) { return ui.control<KivBrowse>(name); }
};

TEST_F(StockForms, TheStockEntryLogsEachTypedChangeAgainstTheStoredFigure)
{
    ui.open("voorraad_aanpassen");
    EXPECT_EQ(ui.form().caption(), "Aanpassen voorraad");
    ui.fill("info", "telling");
    KivBrowse& articles = grid("grid");
    ui.run([&] {
        articles.setFocus();
        articles.activateColumn(5);
    });
    // Enter also moves on to the next line, which is why the next 12 typed below lands on C2.
    ui.type("12<Enter>");
    EXPECT_EQ(article("C1")[ar_vor], 12);
    EXPECT_EQ(ui.form().caption(), "Aanpassen voorraad") << "until there is a search text";

    // C2 stands at 10 in the grid; another PC sells 3 of it; 12 is typed.
    TestUser bob(firm);
    // Bob's sale brings the stored stock of C2 to 10 - 3 = 7 while the grid still shows 10. Typing
    // 12 must therefore log 12 - 7 = 5; counting from the grid would log 2, and the log would no
    // longer add up to the stock.
    UpdVrr(bob.ctx, {.grc = "KB", .art = "C2", .aantal = 3, .vtype = MovementType::L});
    ui.type("12<Enter>");
    EXPECT_EQ(article("C2")[ar_vor], 12);
    EXPECT_EQ(log(), (QStringList{"C1 W/K/2/telling", "C2 L/O/-3/BOB", "C2 W/K/5/telling"}));

    // Someone edits C1: the figure goes back and nothing is logged.
    const db::EditLock editing = bob.ctx.db.tryLock(article("C1"));
    ui.run([&] { articles.goTop(); });
    ui.run([&] { articles.activateColumn(6); });
    ui.type("7<Enter>");
    EXPECT_EQ(ui.answer(), "Record wordt gewijzigd door een andere gebruiker!");
    EXPECT_EQ(article("C1")[ar_vor2], 0);
    // Both the table and the grid must be back at 0; otherwise the user would see a 7 that was
    // never stored.
    EXPECT_EQ(articles.row()[ar_vor2], 0);
    EXPECT_EQ(log().size(), 3);
    ui.screenshot("stock_entry");
}

TEST_F(StockForms, AnInventoryIsTakenSwitchedWithCtrlFEditedPerSetAndAnArticleComesInOnce)
{
    ui.open("inventaris");
    ui.click("nieuw");
    EXPECT_EQ(ui.answer("Ja"), "Wenst u zeker een nieuwe inventaris aan te maken");
    const QString link = ctx.db.rows(db::Query(f_ivhpx::table)).at(0)[f_ivhpx::ivh_link];
    KivBrowse& lines = grid("opz");
    EXPECT_EQ(lines.row()[f_ivdpx::ivd_art], "C1");
    // What is typed seeks a line by its description at once, after a new inventory as when the window opens.
    ui.type("kab");
    // The typed letters land in the search field in capitals, although nothing gave that field the
    // focus.
    EXPECT_EQ(ui.text("zoek"), "KAB");
    ui.type("<Del>");

    ui.run([&] {
        lines.setFocus();
        lines.activateColumn(3);
    });
    // Ctrl+F switches between set B and set W, and the caption tells which one is being edited.
    ui.type("<Ctrl+F>");
    EXPECT_EQ(ui.form().caption(), "Inventaris (W)");
    ui.run([&] { lines.activateColumn(5); });
    ui.type("8<Enter>");
    const db::Row line = ctx.db.findOrBlank(f_ivdpx::tag::link, {link, "KB", "C1"});
    // The 8 went to set W only; set B keeps the 10 taken from the stock.
    EXPECT_EQ(line[f_ivdpx::ivd_waant], 8);
    EXPECT_EQ(line[f_ivdpx::ivd_aant], 10);
    ui.type("<Ctrl+F>");
    EXPECT_EQ(ui.form().caption(), "Inventaris (B)");
    ui.screenshot("inventory");

    // The article is already there, whether typed or picked.
    ui.click("toevoegen");
    EXPECT_EQ(ui.activeName(), "invart");
    // The group is typed by its description, KABELS, and the dialog finds code KB from it. Leaving
    // the article field is enough to trigger the check: the dialog closes and the inventory keeps
    // its two lines.
    ui.type("KABELS<Tab>C1<Tab>");
    EXPECT_EQ(ui.answer(), "Dit artikel komt reeds voor in de inventaris !");
    EXPECT_EQ(ui.activeName(), "inventaris");
    EXPECT_EQ(ctx.db.count(db::Query(f_ivdpx::table)), 2);

    ui.click("toevoegen");
    ui.type("KABELS<Tab><F2>");
    EXPECT_EQ(ui.activeName(), "serart");
    ui.type("<Enter>");
    EXPECT_EQ(ui.answer(), "Dit artikel komt reeds voor in de inventaris !");
    EXPECT_EQ(ui.activeName(), "inventaris");

    // A new article proposes its description and price; "Nieuwe Lijn" keeps the dialog open for the next.
    ctx.db.insert(db::Row(f_arpx::table).set(ar_grc, "KB").set(ar_cod, "C3").set(ar_omn, "Kabel C3").set(ar_akp, 4));
    ui.click("toevoegen");
    ui.type("KABELS<Tab>C3<Tab>5<Tab>");
    EXPECT_EQ(ui.text("oms"), "Kabel C3");
    ui.click("nieuwe_lijn");
    EXPECT_EQ(ui.activeName(), "invart");
    EXPECT_EQ(ui.focused(), "groep");
    ui.click("cancel");
    const db::Row added = ctx.db.findOrBlank(f_ivdpx::tag::link, {link, "KB", "C3"});
    // The typed 5 is stored as the set B quantity. The 4 was never typed: it is the article's own
    // price, and it reached set W as well.
    EXPECT_EQ(added[f_ivdpx::ivd_aant], 5);
    EXPECT_EQ(added[f_ivdpx::ivd_wakp], 4);

    // The window is closed and opened again to show that typing seeks at once with an existing
    // inventory too.
    ui.run([this] { ui.form().release(); });
    ui.open("inventaris");
    ui.type("kab");
    EXPECT_EQ(ui.text("zoek"), "KAB");
}

TEST_F(StockForms, TheInventoryLinesSeekTheTypedDescriptionAndTheHeadersOrderThem)
{
    ui.open("inventaris");
    ui.click("nieuw");
    ui.answer("Ja");
    // The descriptions are chosen to run against the article codes: C2 comes first by description
    // and C1 first by code. Each order then has its own first line.
    ctx.db.update(f_ivdpx::table, f_ivdpx::ivd_art == "C1", {db::assign(f_ivdpx::ivd_oms, "Zwart snoer")});
    ctx.db.update(f_ivdpx::table, f_ivdpx::ivd_art == "C2", {db::assign(f_ivdpx::ivd_oms, "Aders blauw")});
    KivBrowse& lines = grid("opz");
    ui.run([&] {
        // The lines were changed behind the grid, so it must read them again before the search can
        // find the new descriptions.
        lines.refreshgrid();
        lines.setFocus();
        lines.activateColumn(2);
    });
    ui.type("zw");
    EXPECT_EQ(lines.row()[f_ivdpx::ivd_art], "C1");
    EXPECT_EQ(ui.text("zoek"), "ZW");
    ui.type("<Backspace><Backspace>a");
    EXPECT_EQ(lines.row()[f_ivdpx::ivd_art], "C2");

    auto* header = lines.widget()->findChild<QHeaderView*>();
    ASSERT_NE(header, nullptr);
    const auto firstAfterClickOn = [&](int column) {
        // Sends the header's own signal instead of a mouse click, so no pixel position is needed.
        // The row read afterwards is the one that the cursor is on after sorting.
        ui.run([&] { Q_EMIT header->sectionClicked(column); });
        return QString(lines.row()[f_ivdpx::ivd_art]);
    };
    EXPECT_EQ(firstAfterClickOn(1), "C1") << "by group and article";
    EXPECT_EQ(firstAfterClickOn(2), "C2") << "by description";
    EXPECT_EQ(firstAfterClickOn(1), "C1");
}

TEST_F(StockForms, TheRecomputationAndTheFlexProductionRunFromTheirForms)
{
    // Puts the same wrong 9 on every article, so a figure that the recomputation skips stays
    // visibly at 9.
    ctx.db.update(f_arpx::table, {}, {db::assign(ar_ilb, 9), db::assign(ar_ibo, 9)});
    ui.open("artikels_herbilb");
    ui.click("ok");
    EXPECT_EQ(article("C1")[ar_ilb], 0);
    EXPECT_EQ(article("C2")[ar_ibo], 0);
    EXPECT_EQ(ui.activeName(), "");

    ctx.db.update(f_arpx::table, ar_cod == "C1", {db::assign(ar_link, "L1")});
    // Ties C2 to C1 through the shared L1. Producing 5 of C1 then raises it from 10 to 15 and
    // takes C2 from 10 down to 5.
    ctx.db.insert(db::Row(f_sarpx::table)
                      .set(f_sarpx::sar_cod, "L1")
                      .set(f_sarpx::sar_lnr, "1")
                      .set(f_sarpx::sar_grc, "KB")
                      .set(f_sarpx::sar_art, "C2"));
    ui.open("flex");
    ui.type("KABELS<Tab>C1<Tab>5<Tab>");
    ui.click("ok");
    EXPECT_EQ(article("C1")[ar_vor], 15);
    EXPECT_EQ(article("C2")[ar_vor], 5);
    EXPECT_EQ(ui.activeName(), "flex");
    // Unlike the recomputation, this form stays open after OK, emptied and ready for the next
    // production.
    EXPECT_EQ(ui.text("artikel"), "");
    EXPECT_EQ(ui.focused(), "groep");
}

} // namespace
} // namespace orbelin::test
