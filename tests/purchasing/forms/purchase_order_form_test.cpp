/*
 * Types purchase orders from the keyboard and checks the rule that ties them to the articles: the
 * quantity on order stored with an article equals what its order lines add up to, after each
 * change. New, undone, stored and partly received orders go through the same window, and the last
 * test runs the purge from its menu. The helper onOrder compares both sides of the rule on each
 * call, and newOrder brings an open window to the first line of a new order, which is where the
 * typing tests begin.
 */
#include "platform/db/database.h"
#include "pricing/forms/register_forms.h"
#include "purchasing/forms/purchase_order_form.h"
#include "purchasing/forms/register_forms.h"
#include "purchasing/purchase_orders.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/f_grpx.h"
#include "schema/f_larpx.h"
#include "schema/lvpx.h"
#include "support/forms/form_test.h"

namespace orbelin::test {
namespace {

using namespace f_bshpx;
using namespace f_bsdpx;

class PurchaseOrderWindow : public FormTest {
protected:
    PurchaseOrderWindow()
    {
        registerPurchasingForms(ui.forms());
        ctx.db.insert(db::Row(lvpx::table).set(lvpx::lv_cod, "000100").set(lvpx::lv_nam, "KABELHUIS"));
        ctx.db.insert(db::Row(f_grpx::table).set(f_grpx::gr_cod, "KAB").set(f_grpx::gr_oms, "KABEL"));
        // Both articles have a supplier's price of 10.40 less 10 %. The tests never type a price
        // for them, so a total shows whether the line took this one.
        for (const QString& code : {QString("G100"), QString("G200")}) {
            ctx.db.insert(db::Row(f_arpx::table)
                              .set(f_arpx::ar_grc, "KAB")
                              .set(f_arpx::ar_cod, code)
                              .set(f_arpx::ar_omn, "Kabel " + code)
                              .set(f_arpx::ar_type, "C"));
            ctx.db.insert(db::Row(f_larpx::table)
                              .set(f_larpx::lar_grc, "KAB")
                              .set(f_larpx::lar_cod, code)
                              .set(f_larpx::lar_det, "000020")
                              .set(f_larpx::lar_lev, "000100")
                              .set(f_larpx::lar_btp, 10.40_d)
                              .set(f_larpx::lar_kor, 10));
        }
    }

    PurchaseOrderForm& form() { return ui.form<PurchaseOrderForm>(); }

    // The stored figure is compared with a fresh count from the lines, so a test that reads it
    // also notices when the two drift apart. EXPECT lets the test go on, and the stored figure is
    // what comes back.
    Decimal onOrder(const QString& code)
    {
        const Decimal figure = ctx.db.lookup(f_arpx::tag::arcod, {"KAB", code}, f_arpx::ar_ilb);
        EXPECT_EQ(figure, onOrderFromLines(ctx, "KAB", code)) << code.toStdString();
        return figure;
    }

    /// A new order for the supplier, on its lines page.
    QString newOrder()
    {
        // The window must be open already. F5 and Enter lead to a number that does not exist yet,
        // hence the question.
        ui.type("<F5><Enter>");
        EXPECT_EQ(ui.answer("Ja"), "Code bestaat niet, wenst u ze aan te maken");
        const QString number = form().record()[bh_nr];
        EXPECT_EQ(ui.focused(), "bh_lev");
        // 100 is completed to supplier 000100, as the name it brings along shows.
        ui.type("100<Enter>");
        EXPECT_EQ(form().record()[bh_levnaam], "KABELHUIS");
        ui.type("<Alt+D>");
        EXPECT_EQ(form().order().lines().count(), 1) << "the first line is there at once";
        return number;
    }
};

TEST_F(PurchaseOrderWindow, AnOrderTypedWithoutTheMouseKeepsWhatIsOnOrder)
{
    ui.open("bestel");
    const QString number = newOrder();
    EXPECT_EQ(ui.focused(), "bd_grc");
    ui.type("KAB<Tab>G100<Enter>");
    EXPECT_EQ(form().order().lines().line()[bd_oms], "Kabel G100");
    EXPECT_EQ(ui.focused(), "bd_oms");
    // The first Enter keeps the description that came with the article; the 10 then goes into the
    // quantity.
    ui.type("<Enter>10<Enter>");
    EXPECT_EQ(onOrder("G100"), 10);
    EXPECT_EQ(ui.value("LEV_BESTEL"), 10) << "beside the line";
    // Correcting 10 to 7 has to change the figure by the difference of 3. Adding the new quantity
    // to the old would give 17.
    ui.type("<Shift+Tab>7<Enter>");
    EXPECT_EQ(onOrder("G100"), 7);

    // Another article on the line takes its quantity along.
    ui.fill("bd_art", "G200");
    EXPECT_EQ(onOrder("G100"), 0);
    EXPECT_EQ(onOrder("G200"), 7);
    ui.screenshot("purchase-order-lines");
    ui.press("Ctrl+Del");
    EXPECT_EQ(ui.answer("Ja"), "Wilt u zeker dit record schrappen");
    EXPECT_EQ(onOrder("G200"), 0);

    // Two lines, 3 at 10.40 less 10 % and 1 at 0.30, make 28.38.
    ui.type("<Ctrl+PgUp>KAB<Tab>G100<Enter><Enter>3<Enter>");
    // The two Tabs skip group and article, so this is a line of free text with its price typed by
    // hand. The line before it makes 31.20 - 3.12 = 28.08, and this one adds 0.30.
    ui.type("<Ctrl+PgUp><Tab><Tab>Vracht<Enter>1<Enter><Tab>0.30<Enter>");
    ui.type("<Alt+T>");
    EXPECT_EQ(ui.value("TOTAAL_VAN_DE_BESTELLING"), 28.38_d);
    ui.type("<PgDown>");
    EXPECT_EQ(ui.form().caption(), "Afdrukken bestelling") << "a new order goes to its print form";
    ui.type("<Esc>");
    EXPECT_EQ(form().editor().status(), RecordStatus::Browse) << ui.box().toStdString();
    // The G200 line deleted earlier does not count; the G100 line and the free line are what is
    // left.
    EXPECT_EQ(ctx.db.count(db::Query(f_bsdpx::table).where(bd_nr == number)), 2);
}

TEST_F(PurchaseOrderWindow, AnUndoneOrderGivesItsNumberToTheNext)
{
    ui.open("bestel");
    const QString number = newOrder();
    ui.type("KAB<Tab>G100<Enter><Enter>5<Enter>");
    ui.type("<Ctrl+PgUp>KAB<Tab>G100<Enter><Enter>8<Enter>");
    // Two lines of the same article add up, 5 + 8, so the undo has to take back both.
    EXPECT_EQ(onOrder("G100"), 13);
    ui.type("<F8>");
    ui.answer("Ja");
    EXPECT_EQ(onOrder("G100"), 0);
    // The query also looks among deleted rows: a header that was merely marked as deleted would
    // still be found here, while its number is about to be given out again.
    EXPECT_FALSE(ctx.db.exists(db::Query(f_bshpx::table).deletedRows().where(bh_nr == number)));

    EXPECT_EQ(newOrder(), number);
    // No line of the undone order may turn up under the reused number.
    EXPECT_EQ(form().order().lines().line()[bd_art], "");
}

TEST_F(PurchaseOrderWindow, OkOfTheLineAnswersToItsAccessKey)
{
    ui.open("bestel");
    newOrder();
    ui.type("KAB<Tab>G100<Enter><Enter>5<Enter>");
    ui.type("<Alt+O>");
    EXPECT_EQ(form().order().lines().count(), 2) << "past the last line Ok adds one";
    EXPECT_EQ(onOrder("G100"), 5);
}

TEST_F(PurchaseOrderWindow, AStoredOrderShowsTheFiguresOfItsLineAndItsTotalToTheCent)
{
    // The figures are written straight to the article, with ar_ilb at 4 to agree with the quantity
    // of the G100 line stored below.
    ctx.db.update(f_arpx::table, f_arpx::ar_cod == "G100",
                  {db::assign(f_arpx::ar_vor, 15), db::assign(f_arpx::ar_ibo, 10), db::assign(f_arpx::ar_ilb, 4)});
    ctx.db.insert(purchaseOrderHeader(ctx, "00000007", std::nullopt).set(bh_lev, "000100"));
    // 4 at 35.00 less 10 % and 1 at 1,087.80 make 1,213.80.
    for (const auto& [line, code, price, discount, quantity] :
         {std::tuple{"000020", "G100", 35_d, 10_d, 4_d}, std::tuple{"000040", "G200", 1087.80_d, 0_d, 1_d}})
        ctx.db.insert(db::Row(f_bsdpx::table)
                          .set(bd_nr, "00000007")
                          .set(bd_det, line)
                          .set(bd_grc, "KAB")
                          .set(bd_art, code)
                          .set(bd_lev, "000100")
                          .set(bd_aant, quantity)
                          .set(bd_prijs, price)
                          .set(bd_kort, discount));
    // The stored order is the only one, so the window comes up on it and no number has to be
    // typed.
    ui.open("bestel");
    ui.type("<Alt+D>");
    EXPECT_EQ(ui.text("bd_art"), "G100");
    EXPECT_EQ(ui.text("VOORRAAD"), "15");
    EXPECT_EQ(ui.text("LEV_BESTEL"), "4.00");
    EXPECT_EQ(ui.text("KLT_BESTEL"), "10.00");
    ui.type("<Alt+T>");
    EXPECT_EQ(ui.text("TOTAAL_VAN_DE_BESTELLING"), "1 213.80") << "as the proposal counted it, with the screens' point";
}

TEST_F(PurchaseOrderWindow, AnOrderWithGoodsReceivedOpensOnlyToBeSeen)
{
    // The flag bh_afboek is enough to block the order; it has no lines at all.
    ctx.db.insert(purchaseOrderHeader(ctx, "00000007", std::nullopt).set(bh_lev, "000100").set(bh_afboek, true));
    constexpr char refusal[] = "Er werd reeds afgeboekt op deze bestelbon. U kunt deze bon niet meer wijzigen !";
    ui.open("bestel");
    // F6 tries to change the order on the screen, and F5 below tries the same by typing its
    // number. Both are refused, but the second still shows the order.
    ui.type("<F6>");
    EXPECT_EQ(ui.answer(), refusal);
    EXPECT_EQ(form().editor().status(), RecordStatus::Browse);

    ui.type("<F5>7<Enter>");
    EXPECT_EQ(ui.answer(), refusal);
    EXPECT_EQ(form().editor().status(), RecordStatus::Browse);
    EXPECT_EQ(ui.text("bh_nr"), "00000007");
}

TEST_F(PurchaseOrderWindow, ThePurgeLeavesTheOrderThatSomeoneEdits)
{
    // Both orders have the same date, well before the proposed limit, so Bob's lock is the one
    // difference between them.
    for (const QString& number : {QString("00000001"), QString("00000002")})
        ctx.db.insert(purchaseOrderHeader(ctx, number, std::nullopt).set(bh_datc, QDate(2026, 1, 5)));
    TestUser bob(firm, "BOB");
    // The variable holds the lock until the test ends, and so during the whole purge.
    const db::EditLock editing = bob.ctx.db.tryLock(*bob.ctx.db.find(f_bshpx::tag::bhnr, {"00000002"}));
    ui.open("bestel");
    ui.click("Acties");
    // The trailing blanks belong to the text of the menu item.
    ui.choose("Uitzuiveren   ");
    EXPECT_EQ(ui.form().caption(), "Uitzuiveren bestellingen");
    EXPECT_EQ(ui.text("UITZUIVEREN_TOT_DATUM"), "16.04.26");
    ui.type("<Alt+O>");
    // The locked order is passed over without a message.
    EXPECT_EQ(ui.box(), "");
    EXPECT_FALSE(ctx.db.exists(db::Query(f_bshpx::table).where(bh_nr == "00000001")));
    EXPECT_TRUE(ctx.db.exists(db::Query(f_bshpx::table).where(bh_nr == "00000002")));
}

} // namespace
} // namespace orbelin::test
