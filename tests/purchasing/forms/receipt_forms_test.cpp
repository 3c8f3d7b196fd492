/*
 * Drives the receipt dialogs with typed keys and clicks, then reads the database to see what was
 * booked. The fixture gives each test one article, two suppliers and an order for each supplier,
 * all for that same article. The dialogs work on the same ctx, so a test can compare what a form
 * shows with what the rows hold before and after "ok" or "annuleren".
 */
#include "platform/db/database.h"
#include "purchasing/forms/register_forms.h"
#include "purchasing/purchase_orders.h"
#include "purchasing/receipts.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/f_bvpx.h"
#include "schema/lvpx.h"
#include "support/forms/form_test.h"

namespace orbelin::test {
namespace {

using namespace f_bsdpx;

class ReceiptForms : public FormTest {
protected:
    // order() looks the supplier up by code, so both supplier rows must exist before it is called.
    // The orders leave 10 + 4 + 3 = 17 of the lamp on order, the figure the ar_ilb checks start
    // from.
    ReceiptForms()
    {
        registerPurchasingForms(ui.forms());
        ctx.sysvar.updvoor = true;
        ctx.db.insert(db::Row(f_arpx::table).set(f_arpx::ar_grc, "EL").set(f_arpx::ar_cod, "LAMP"));
        ctx.db.insert(db::Row(lvpx::table).set(lvpx::lv_cod, "000100").set(lvpx::lv_nam, "Lampenfabriek"));
        ctx.db.insert(db::Row(lvpx::table).set(lvpx::lv_cod, "000200").set(lvpx::lv_nam, "Groothandel"));
        m_first = order("000100", {10, 4});
        m_second = order("000200", {3});
    }

    QString order(const QString& supplier, const std::vector<Decimal>& quantities)
    {
        return ctx.db.transaction([&] {
            const QString number = drawPurchaseOrderNumber(ctx);
            db::Row header = purchaseOrderHeader(ctx, number, ctx.db.find(lvpx::tag::code, {supplier}));
            ctx.db.insert(header.set(f_bshpx::bh_lev, supplier).set(f_bshpx::bh_ref, "REF " + supplier));
            // Line numbers start at 20 and go up by 20, padded to six digits: {10, 4} gives 000020
            // and 000040, the keys the tests pass to line().
            int det = 20;
            for (const Decimal& quantity : quantities) {
                db::Row line(table);
                line.set(bd_nr, number)
                    .set(bd_det, QString::number(det).rightJustified(6, '0'))
                    .set(bd_lev, supplier)
                    .set(bd_grc, "EL")
                    .set(bd_art, "LAMP")
                    .set(bd_oms, "Lamp")
                    .set(bd_aant, quantity)
                    .set(bd_prijs, 100);
                insertPurchaseOrderLine(ctx, line);
                det += 20;
            }
            return number;
        });
    }

    db::Row line(const QString& number, const QString& det = "000020")
    {
        return ctx.db.findOrBlank(tag::bstnr, {number, det});
    }
    Decimal stock() { return ctx.db.lookup(f_arpx::tag::arcod, {"EL", "LAMP"}, f_arpx::ar_vor); }

    QString m_first, m_second;
};

TEST_F(ReceiptForms, TheSelectionListsTheOpenLinesOfTheSupplierWithTheirOrder)
{
    ui.open("bestel_afboeken");
    // Three lines are open here, but the expected text holds just the first one, the 10 of
    // m_first.
    EXPECT_EQ(ui.text("lijst"), m_first + "|EL LAMP|Lamp||10.000");
    // The short code 100 has to find supplier 000100.
    ui.fill("pv_lev", "100<Enter>");
    EXPECT_EQ(ui.text("lev"), "Lampenfabriek");
    EXPECT_EQ(ui.text("bhref"), "REF 000100");
    // No article is filled in yet, so asking for a manual line gives a message.
    ui.type("<Ctrl+PgUp>");
    EXPECT_EQ(ui.answer(), "Er moet een leverancier, en artikel ingevuld zijn om een manuele lijn toe te voegen");

    ui.fill("pv_lev", "200<Enter>");
    EXPECT_EQ(ui.text("lijst"), m_second + "|EL LAMP|Lamp||3.000");
}

TEST_F(ReceiptForms, TheBulkReceiptBooksWhatIsMarkedAndCancelKeepsOnlyTheTicks)
{
    ui.openModal("afbbst", FormArguments::with(ReceiptSelection{.lev = "000100"}));
    ui.click("alles");
    ui.click("ok");
    // Both lines come in whole: 10 + 4 = 14. Of the 17 on order, only the 3 of the other supplier
    // remain.
    EXPECT_EQ(stock(), 14);
    EXPECT_TRUE(line(m_first)[bd_annul]);
    EXPECT_TRUE(line(m_first, "000040")[bd_annul]);
    EXPECT_EQ(line(m_first)[bd_temp], 0);
    EXPECT_TRUE(ctx.db.findOrBlank(f_bshpx::tag::bhnr, {m_first})[f_bshpx::bh_afboek]);
    EXPECT_EQ(ctx.db.lookup(f_arpx::tag::arcod, {"EL", "LAMP"}, f_arpx::ar_ilb), 3);

    // "Alles Aanduiden" then "Annuleren": nothing is booked.
    ui.openModal("afbbst", FormArguments::with(ReceiptSelection{.lev = "000200"}));
    // Marking all and then cancelling must leave no quantity behind, neither received in bd_gelev
    // nor pending in bd_temp.
    ui.click("alles");
    ui.click("annuleren");
    EXPECT_EQ(stock(), 14);
    EXPECT_EQ(line(m_second)[bd_gelev], 0);
    EXPECT_EQ(line(m_second)[bd_temp], 0);
}

TEST_F(ReceiptForms, TypedQuantitiesAndTicksStayInTheDialogUntilOk)
{
    ui.openModal("afbbst", FormArguments::with(ReceiptSelection{.lev = "000100"}));
    // The keys below put 6 on the first line, go down to the second, move two columns right and
    // set its tick with the space.
    ui.click("lijnen");
    // Enter goes down the column, so a row after row of quantities never reaches "OK" by itself.
    ui.type("6<Enter><Right><Right> <Enter><Enter>");
    EXPECT_EQ(ui.activeName(), "afbbst");
    EXPECT_EQ(line(m_first)[bd_temp], 0) << "nothing is stored while typing";
    ui.click("annuleren");
    EXPECT_EQ(line(m_first)[bd_gelev], 0);
    EXPECT_FALSE(line(m_first)[bd_afboek]);
    EXPECT_TRUE(line(m_first, "000040")[bd_afboek]) << "the tick is kept for the next receipt";

    // The tick on 000040 was stored by the cancel, so only the 6 has to be typed again.
    ui.openModal("afbbst", FormArguments::with(ReceiptSelection{.lev = "000100"}));
    ui.click("lijnen");
    ui.type("6<Enter><Alt+O>");
    EXPECT_EQ(line(m_first)[bd_gelev], 6) << "from the quantities, Alt+O books";
    EXPECT_TRUE(line(m_first, "000040")[bd_annul]) << "the kept tick cancels the rest";
    // The first line has 10 - 6 = 4 still to come. The ticked line of 4 no longer counts, and the
    // other order adds 3.
    EXPECT_EQ(ctx.db.lookup(f_arpx::tag::arcod, {"EL", "LAMP"}, f_arpx::ar_ilb), 4 + 3);
}

TEST_F(ReceiptForms, AManualLineRaisesTheStockWithTheSuppliersPrice)
{
    ui.openModal("afbart", {"000100", "EL", "LAMP", "99999999"});
    EXPECT_EQ(ui.text("bestelbon"), "");
    ui.fill("geleverd", "10<Enter>");
    ui.click("OK");
    EXPECT_EQ(stock(), 10);
    // A receipt without an order takes nothing off the open orders, so all 17 stay on order while
    // the stock rises by 10.
    EXPECT_EQ(ctx.db.lookup(f_arpx::tag::arcod, {"EL", "LAMP"}, f_arpx::ar_ilb), 17);
    EXPECT_EQ(ctx.db.count(db::Query(f_bvpx::table)), 1);
}

} // namespace
} // namespace orbelin::test
