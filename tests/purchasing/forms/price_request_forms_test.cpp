/*
 * Drives the price request windows as a user would, by filling boxes, typing keys and answering
 * questions, and then reads the tables to see what was stored. The first test walks the whole
 * path: short articles become lines in f_papx, those become one request per supplier in f_pahpx
 * and f_padpx, and one request becomes a purchase order. The other tests take a single window
 * each: the two line dialogs, the editable list and the lock that keeps the list to one session.
 * Tests that count lines in f_papx clear it first, so that line numbers and counts are exact.
 */
#include "purchasing/forms/price_request_forms.h"

#include "dataentry/detail_data.h"
#include "platform/db/database.h"
#include "purchasing/price_requests.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/f_grpx.h"
#include "schema/f_padpx.h"
#include "schema/f_pahpx.h"
#include "schema/f_papx.h"
#include "schema/lvpx.h"
#include "support/forms/form_test.h"
#include "ui/grid/grid.h"

namespace orbelin::test {
namespace {

class PriceRequestForms : public FormTest {
protected:
    PriceRequestForms()
    {
        registerPriceRequestForms(ui.forms());
        // The two suppliers stand on the group and not on the articles, so the three articles lead
        // to a request for 900001 and another for 900002.
        ctx.db.insert(db::Row(f_grpx::table)
                          .set(f_grpx::gr_cod, "PRQ")
                          .set(f_grpx::gr_oms, "Aanvragen")
                          .set(f_grpx::gr_lev1, "900001")
                          .set(f_grpx::gr_lev2, "900002"));
        for (const QString code : {"900001", "900002"})
            ctx.db.insert(db::Row(lvpx::table).set(lvpx::lv_cod, code).set(lvpx::lv_nam, "Leverancier " + code));
        // Each article is 5 short: 4 in stock plus 2 on order less 1 for customers leaves 5,
        // against a minimum of 10.
        for (const QString art : {"KORT1", "KORT2", "KORT3"})
            ctx.db.insert(db::Row(f_arpx::table)
                              .set(f_arpx::ar_grc, "PRQ")
                              .set(f_arpx::ar_cod, art)
                              .set(f_arpx::ar_omn, "Artikel " + art)
                              .set(f_arpx::ar_voorraad, true)
                              .set(f_arpx::ar_min, 10)
                              .set(f_arpx::ar_vor, 4)
                              .set(f_arpx::ar_ilb, 2)
                              .set(f_arpx::ar_ibo, 1));
    }

    // Reads ar_ilb as it is stored. It starts at 2 for the three articles, so an order of 5 must
    // bring it to 7.
    Decimal onOrder(const QString& art) { return ctx.db.lookup(f_arpx::tag::arcod, {"PRQ", art}, f_arpx::ar_ilb); }
};

TEST_F(PriceRequestForms, FromWhatIsShortToRequestsToAnOrder)
{
    ctx.db.remove(f_papx::table, {});
    ui.open("prijsav");
    // The group is typed by its description and the box turns it into the code.
    ui.fill("sel_vangroep", "AANVRAGEN");
    EXPECT_EQ(ui.value("sel_vangroep").text(), "PRQ");
    // Only that group: another that is short stays out.
    ctx.db.insert(db::Row(f_arpx::table).set(f_arpx::ar_grc, "ZZZ").set(f_arpx::ar_cod, "KORT").set(f_arpx::ar_min, 1));
    ui.screenshot("prijsav");
    ui.click("ok");
    EXPECT_EQ(ctx.db.count(db::Query(f_papx::table)), 3);

    ui.open("prijsopm");
    auto& list = ui.control<KivBrowse>("lines");
    EXPECT_EQ(list.texts(0), (QStringList{"PRQ/KORT1", "PRQ/KORT2", "PRQ/KORT3"}));
    EXPECT_EQ(ui.text("pa_oms"), "Artikel KORT1");
    EXPECT_EQ(ui.text("pa_aant"), "5.000");
    ui.screenshot("prijsopm");
    ui.click("aanmaak_prijsaanvragen");
    // Three lines give two requests, because they are split by supplier and each supplier is asked
    // for all three articles. The list itself is emptied in the same step.
    EXPECT_EQ(ctx.db.count(db::Query(f_pahpx::table)), 2);
    EXPECT_FALSE(ctx.db.exists(db::Query(f_papx::table)));

    ui.open("prijsupd");
    auto& lines = ui.control<KivBrowse>("lines");
    EXPECT_EQ(lines.texts(1), (QStringList{"KORT1", "KORT2", "KORT3"}));
    ui.run([&] { lines.activateColumn(4); });
    lines.setFocus();
    // Enter goes down the column, so the three prices land on KORT1, KORT2 and KORT3 in turn.
    ui.type("12<Enter>13<Enter>14<Enter>");
    ui.screenshot("prijsupd");
    ui.click("bestelling");
    EXPECT_EQ(ui.answer("Ja"), "Wenst u zeker een bestelbon aan te maken uit deze prijsaanvraag ?");
    const db::Row order = ctx.db.first(db::Query(f_bshpx::table)).value();
    EXPECT_EQ(order[f_bshpx::bh_lev], "900001");
    // Line numbers run in steps of 20, so 000040 is the second line, KORT2, and must carry the 13
    // typed for it.
    EXPECT_EQ(ctx.db.lookup(f_bsdpx::tag::bstnr, {order[f_bshpx::bh_nr], "000040"}, f_bsdpx::bd_prijs), 13);
    EXPECT_EQ(onOrder("KORT2"), 7);
    // Only the request to 900001 is used up by the order; the one to 900002 stays with its own
    // three lines.
    EXPECT_EQ(ctx.db.count(db::Query(f_pahpx::table)), 1);
    EXPECT_EQ(ctx.db.count(db::Query(f_padpx::table)), 3);
}

TEST_F(PriceRequestForms, TheLineDialogAddsAfterTheHighestLineAndRefusesAnArticleOnTheList)
{
    ctx.db.remove(f_papx::table, {});
    db::Row asked(f_papx::table);
    // This line takes the first number, 000020, so the dialog has a highest line to follow and
    // must give 000040.
    addRequestListLine(ctx, asked.set(f_papx::pa_grc, "PRQ").set(f_papx::pa_art, "KORT1"));
    ui.openModal("prart");
    ui.fill("pa_grc", "AANVRAGEN");
    ui.fill("pa_art", "KORT2");
    EXPECT_EQ(ui.text("pa_oms"), "Artikel KORT2");
    ui.fill("pa_aant", "3");
    ui.fill("pa_lev1", "900002");
    ui.screenshot("prart");
    // The line is stored and the dialog stays open, emptied for the next article, with the focus
    // back on the group.
    ui.click("nieuwe_lijn");
    EXPECT_EQ(ui.focused(), "pa_grc");
    EXPECT_EQ(ui.text("pa_art"), "");
    ui.fill("pa_grc", "AANVRAGEN");
    ui.fill("pa_art", "KORT1");
    // The refusal comes as soon as the article is filled in, before a button is pressed, and the
    // list stays at two lines.
    EXPECT_EQ(ui.answer(), articleAlreadyAsked);
    const db::Row added = ctx.db.find(f_papx::tag::code, {"PRQ", "KORT2"}).value();
    EXPECT_EQ(added[f_papx::pa_detail], "000040");
    EXPECT_EQ(added[f_papx::pa_aant], 3);
    EXPECT_EQ(added[f_papx::pa_lev1], "900002");
    EXPECT_EQ(ctx.db.count(db::Query(f_papx::table)), 2);
}

TEST_F(PriceRequestForms, TheLineDialogIsTypedWithEnterFromBoxToBox)
{
    ctx.db.remove(f_papx::table, {});
    ui.openModal("prart");
    // The bare Enter leaves the box after the article as it stands, so that the 3 reaches the
    // quantity.
    ui.type("AANVRAGEN<Enter>KORT2<Enter><Enter>3<Enter>900002<Enter>");
    EXPECT_EQ(ui.focused(), "pa_lev2") << "Enter moved on and added nothing";
    EXPECT_EQ(ctx.db.count(db::Query(f_papx::table)), 0);
    ui.type("<Enter><Enter><Enter><Enter><Enter>"); // through the other suppliers to OK
    const db::Row added = ctx.db.find(f_papx::tag::code, {"PRQ", "KORT2"}).value();
    EXPECT_EQ(added[f_papx::pa_aant], 3);
    EXPECT_EQ(added[f_papx::pa_lev1], "900002");
}

TEST_F(PriceRequestForms, TheRequestsLineDialogAddsToItsRequestWhileItIsThere)
{
    ctx.db.insert(db::Row(f_pahpx::table).set(f_pahpx::ah_nr, "00000077").set(f_pahpx::ah_lev, "900001"));
    db::Row asked(f_padpx::table);
    addPriceRequestLine(ctx, "00000077", asked.set(f_padpx::ad_grc, "PRQ").set(f_padpx::ad_art, "KORT1"));
    // The dialog gets its request through the argument, so the new line is stored under 00000077
    // without the user naming it.
    ui.openModal("pavart", {"00000077"});
    ui.fill("ad_grc", "AANVRAGEN");
    ui.fill("ad_art", "KORT2");
    EXPECT_EQ(ui.text("ad_oms"), "Artikel KORT2");
    ui.fill("ad_aant", "4");
    // Typed with a decimal comma. The check below builds 12.5 as Decimal(125) / 10, which avoids
    // going through a double.
    ui.fill("ad_prijs", "12,5");
    ui.click("nieuwe_lijn");
    const db::Row added = ctx.db.find(f_padpx::tag::pavart, {"00000077", "PRQ", "KORT2"}).value();
    EXPECT_EQ(added[f_padpx::ad_det], "000040");
    EXPECT_EQ(added[f_padpx::ad_prijs], Decimal(125) / 10);
    ui.fill("ad_grc", "AANVRAGEN");
    ui.fill("ad_art", "KORT1");
    EXPECT_EQ(ui.answer(), articleAlreadyAsked);

    // Converted by a colleague meanwhile: nothing is added.
    ui.openModal("pavart", {"00000077"});
    // The request disappears after the dialog has opened, so it has to be looked for again on OK.
    // A check on opening alone would store a line under a number that has no header.
    deletePriceRequest(ctx, "00000077");
    ui.fill("ad_oms", "Vrije lijn");
    ui.click("ok");
    EXPECT_EQ(ui.answer(), requestGone);
    // The deleted request took its two lines along, so a single row here could only come from the
    // dialog.
    EXPECT_FALSE(ctx.db.exists(db::Query(f_padpx::table)));
}

TEST_F(PriceRequestForms, TheListIsEditedLineByLine)
{
    ctx.db.remove(f_papx::table, {});
    // The line added further down takes its group from this setting, since the test fills in only
    // its article.
    ctx.ms.ms_stgr = "PRQ";
    db::Row asked(f_papx::table);
    addRequestListLine(ctx, asked.set(f_papx::pa_grc, "PRQ").set(f_papx::pa_art, "KORT1"));
    ctx.db.insert(db::Row(f_arpx::table)
                      .set(f_arpx::ar_grc, "PRQ")
                      .set(f_arpx::ar_cod, "0001")
                      .set(f_arpx::ar_omn, "Vier cijfers"));
    ui.open("prijsopm");
    // A short code is completed to the four characters of an existing one: 1 becomes 0001, and ab
    // below becomes 00AB, in capitals.
    ui.fill("pa_art", "1");
    EXPECT_EQ(ui.text("pa_art"), "0001");
    EXPECT_EQ(ui.text("pa_oms"), "Vier cijfers");
    ctx.db.insert(db::Row(f_arpx::table).set(f_arpx::ar_grc, "PRQ").set(f_arpx::ar_cod, "00AB"));
    ui.fill("pa_art", "ab");
    EXPECT_EQ(ui.text("pa_art"), "00AB");
    ui.fill("pa_art", "0001");
    ui.fill("pa_aant", "7");
    ui.fill("pa_lev3", "900002");
    // No button was pressed: filling the boxes stores the line, and the changed article keeps line
    // number 000020.
    const db::Row edited = ctx.db.find(f_papx::tag::detail, {"000020"}).value();
    EXPECT_EQ(edited[f_papx::pa_art], "0001");
    EXPECT_EQ(edited[f_papx::pa_aant], 7);
    EXPECT_EQ(edited[f_papx::pa_lev3], "900002");

    // The toolbar's new line comes after the highest, in the standard group.
    ui.run([&] { ui.form().PageControl->run(LineCommand::New); });
    EXPECT_EQ(ui.focused(), "pa_grc");
    ui.fill("pa_art", "KORT2");
    EXPECT_EQ(ui.text("pa_oms"), "Artikel KORT2");
    EXPECT_EQ(ctx.db.lookup(f_papx::tag::detail, {"000040"}, f_papx::pa_art), "KORT2");
    EXPECT_EQ(ctx.db.lookup(f_papx::tag::detail, {"000040"}, f_papx::pa_grc), "PRQ");
    EXPECT_FALSE(ui.form().PageControl->allows(LineCommand::Insert));
    ui.run([&] { ui.form().PageControl->run(LineCommand::Delete); });
    EXPECT_EQ(ui.answer("Ja"), "Wilt u zeker deze detaillijn schrappen");
    EXPECT_EQ(ctx.db.count(db::Query(f_papx::table)), 1);
}

TEST_F(PriceRequestForms, TheListOpensInOneSessionAtATime)
{
    // Bob works on the same firm's data through a context of his own, so his claim counts as that
    // of another session.
    TestUser bob(firm, "BOB");
    // Keeping the lock in a variable carries the claim past the first attempt to open the list;
    // release then frees it for the second.
    db::EditLock editing = claimRequestList(bob.ctx);
    ui.open("prijsopm");
    EXPECT_EQ(ui.answer(), requestListInUse);
    editing.release();
    ui.open("prijsopm");
    EXPECT_EQ(ui.activeName(), "prijsopm");
}

} // namespace
} // namespace orbelin::test
