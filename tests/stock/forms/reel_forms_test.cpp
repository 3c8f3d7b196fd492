/*
 * Takes cable reels through their forms: registering one at a customer, taking it back, returning
 * it to the supplier, and printing the three reel lists. The first test is one continuous story in
 * which every step needs the state left by the one before, so its blocks can't be reordered.
 * Results are read from the reel table and from the movement history rather than from the screen.
 * The second test fills both tables directly and only checks that each list produces a file.
 */
#include "stock/forms/register_forms.h"

#include "platform/db/database.h"
#include "printing/forms/print_dialog.h"
#include "schema/bobhist.h"
#include "schema/bobijn.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "support/forms/form_test.h"
#include "support/forms/printed_file.h"
#include "ui/form_registry.h"

namespace orbelin::test {
namespace {

using namespace bobijn;

class ReelForms : public FormTest {
protected:
    ReelForms()
    {
        registerStockForms(ui.forms());
        ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "000001").set(klpx::kl_nam, "Maes"));
        ctx.db.insert(db::Row(lvpx::table).set(lvpx::lv_cod, "000007").set(lvpx::lv_nam, "Kabelfabriek"));
        ctx.db.insert(db::Row(f_grpx::table).set(f_grpx::gr_cod, "KAB").set(f_grpx::gr_oms, "Kabels"));
        ctx.db.insert(db::Row(f_arpx::table)
                          .set(f_arpx::ar_grc, "KAB")
                          .set(f_arpx::ar_cod, "XVB3G2.5")
                          .set(f_arpx::ar_omn, "Kabel XVB"));
        // R10 is an empty reel without a customer. It serves as the number that is already taken
        // when a reel is added, and later as the reel that changes while the return list is open.
        ctx.db.insert(db::Row(bobijn::table)
                          .set(bob_nr, "R10")
                          .set(bob_grc, "KAB")
                          .set(bob_art, "XVB3G2.5")
                          .set(bob_det, "000020")
                          .set(bob_lev, "000007")
                          .set(bob_lvnam, "Kabelfabriek")
                          .set(bob_lengte, 0)
                          .set(bob_datin, QDate(2026, 6, 1)));
    }

    // Empty when the number is unknown, which is how the tests see that a reel is gone. Calling
    // value() on a missing reel throws, so the test fails there instead of comparing blanks.
    std::optional<db::Row> reel(const QString& number) { return ctx.db.find(bobijn::tag::code, {number}); }
};

TEST_F(ReelForms, AReelIsRegisteredAtACustomerTakenBackAndReturnedToItsSupplier)
{
    ui.openModal("addbob");
    ui.click("OK");
    EXPECT_EQ(ui.answer(), "Gelieve een klant in te geven!");
    ui.fill("klant", "1");
    ui.fill("bob_nr", "R10");
    // The number is checked as soon as it is filled in, while the missing customer and article are
    // only reported on OK.
    EXPECT_EQ(ui.answer(), "Dit bobijnnummer bestaat reeds !");
    ui.fill("bob_nr", "R1");
    ui.fill("leverancier", "7");
    ui.click("OK");
    EXPECT_EQ(ui.answer(), "Gelieve een artikel in te geven!");
    ui.fill("groep", "KABELS");
    ui.fill("artikel", "XVB3G2.5");
    ui.fill("diameter", "80");
    ui.screenshot("reel-add");
    ui.click("OK");
    const db::Row added = reel("R1").value();
    // The typed 1 is stored as the full code 000001, and the names of customer and supplier are
    // copied onto the reel from their own tables.
    EXPECT_EQ(added[bob_klt], "000001");
    EXPECT_EQ(added[bob_klnam], "Maes");
    EXPECT_EQ(added[bob_lvnam], "Kabelfabriek");
    EXPECT_EQ(added[bob_det], "000040");
    // No date was typed, so this one comes from the form.
    EXPECT_EQ(added[bob_datuit], QDate(2026, 6, 15));

    ui.openModal("rtbobklt");
    ui.screenshot("reels-from-customers");
    ui.click("bobijnen");
    // Four steps to the right reach the column to tick, and the space at the end ticks it.
    ui.type("<Right><Right><Right><Right> ");
    ui.click("OK");
    EXPECT_TRUE(reel("R1").value()[bob_klt].isEmpty());
    EXPECT_EQ(ctx.db.count(db::Query(bobhist::table).where(bobhist::bh_bew == "I")), 1);

    // R10 gets cable after the list opened: it stays; R1 goes back to the supplier.
    ui.openModal("rtboblev");
    ui.screenshot("reels-to-suppliers");
    // Written straight to the table behind the open list, which still holds R10 with length 0. On
    // OK the form has to notice the difference and skip that reel alone.
    ctx.db.update(bobijn::table, bob_nr == "R10", {assign(bob_lengte, Decimal(100))});
    ui.click("bobijnen");
    // Ticks the first row, goes down and ticks the second, so both R1 and R10 are offered for
    // return.
    ui.type("<Right><Right><Right> <Down> ");
    ui.click("OK");
    EXPECT_EQ(ui.answer(), "Intussen gewijzigd en dus niet geboekt: bobijn R10.");
    EXPECT_FALSE(reel("R1"));
    EXPECT_TRUE(reel("R10"));
    // One O line over the whole test: the refused R10 must not leave a line next to the booking
    // that did go through.
    EXPECT_EQ(ctx.db.count(db::Query(bobhist::table).where(bobhist::bh_bew == "O")), 1);
}

TEST_F(ReelForms, TheThreeReelListsPrintTheirReels)
{
    ctx.db.insert(db::Row(bobijn::table)
                      .set(bob_nr, "R20")
                      .set(bob_grc, "KAB")
                      .set(bob_art, "XVB3G2.5")
                      .set(bob_lvnam, "Kabelfabriek")
                      .set(bob_datuit, QDate(2026, 6, 15))
                      .set(bob_klt, "000001")
                      .set(bob_klnam, "Maes"));
    // Each history line is an O movement at the same moment, with either a customer or a supplier
    // filled in. R30 exists only in the history, as a returned reel does once its row has been
    // deleted.
    const auto log = [this](const QString& number, const QString& customer, const QString& supplier) {
        ctx.db.insert(db::Row(bobhist::table)
                          .set(bobhist::bh_bobnr, number)
                          .set(bobhist::bh_bew, "O")
                          .set(bobhist::bh_dat, QDateTime(QDate(2026, 6, 15), QTime(9, 0)))
                          .set(bobhist::bh_klt, customer)
                          .set(bobhist::bh_lev, supplier)
                          .set(bobhist::bh_grc, "KAB")
                          .set(bobhist::bh_art, "XVB3G2.5")
                          .set(bobhist::bh_oms, "Kabel XVB 3G2,5 op bobijn"));
    };
    log("R20", "000001", "");
    log("R30", "", "000007");

    QTemporaryDir folder;
    for (const char* list : {"prtstbob", "prthrbob", "prtrtbob"}) {
        // Names the list in a failure message, as the three rounds share the same checks.
        SCOPED_TRACE(list);
        ui.open(list);
        const PrintedFile printed = printToFile(ui, ui.form<KivMultiPrint>(), folder.path(), list, "PDF");
        EXPECT_EQ(printed.told, "Bestand aangemaakt : " + printed.file);
        // A missing file also has size 0, so this covers both a file that was never made and an
        // empty one. Being an ASSERT, it ends the test without trying the remaining lists.
        ASSERT_TRUE(QFileInfo(printed.file).size() > 0);
        EXPECT_FALSE(ui.forms().isOpen(list));
    }
}

} // namespace
} // namespace orbelin::test
