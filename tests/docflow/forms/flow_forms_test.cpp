#include "dataentry/forms/data_form.h"
#include "docflow/forms/register_forms.h"
#include "documents/forms/register_forms.h"
#include "platform/db/database.h"
#include "schema/bobijn.h"
#include "schema/f_arpx.h"
#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_drpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_hrpx.h"
#include "schema/f_magpx.h"
#include "schema/f_ofdpx.h"
#include "schema/f_ofhpx.h"
#include "schema/klpx.h"
#include "support/forms/form_test.h"
#include "ui/form_registry.h"

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

using testing::ElementsAre;

/// An order 00000007 of customer 000001 whose lines are on slip 00000001 or still open.
class FlowForms : public FormTest {
protected:
    FlowForms()
    {
        registerDocumentForms(ui.forms());
        registerDocflowForms(ui.forms());
        using namespace klpx;
        ctx.db.insert(db::Row(klpx::table).set(kl_cod, "000001").set(kl_nam, "Maes").set(kl_opv, "MAES"));
        for (const QString code : {"A", "B"})
            ctx.db.insert(db::Row(f_arpx::table)
                              .set(f_arpx::ar_grc, "KB")
                              .set(f_arpx::ar_cod, code)
                              .set(f_arpx::ar_vor, 100)
                              .set(f_arpx::ar_ibo, 20)
                              .set(f_arpx::ar_magazijn2, code == "A" ? "R2" : "")
                              .set(f_arpx::ar_updstock, true));
        using namespace f_hopx;
        ctx.db.insert(db::Row(f_hopx::table).set(ho_nr, "00000007").set(ho_klt, "000001").set(ho_naam, "Maes"));
    }

    void addLine(const QString& code, const QString& article, const Decimal& balance, const QString& slip = {})
    {
        using namespace f_dopx;
        ctx.db.insert(db::Row(f_dopx::table)
                          .set(do_nr, "00000007")
                          .set(do_rnr, "000020")
                          .set(do_det, code)
                          .set(do_key, "00000007000020" + code)
                          .set(do_klt, "000001")
                          .set(do_grc, "KB")
                          .set(do_art, article)
                          .set(do_oms, "Kabel " + article)
                          .set(do_aant, balance)
                          .set(do_nulev, slip.isEmpty() ? Decimal() : balance)
                          .set(do_leveren, slip.isEmpty() ? Decimal() : balance)
                          .set(do_magnr, slip));
    }

    db::Row line(const QString& code) { return ctx.db.find(f_dopx::tag::code, {"00000007", "000020", code}).value(); }
};

TEST_F(FlowForms, TheSlipFormTakesWhatTheWarehouseConfirmsAndMakesTheNote)
{
    ctx.db.insert(db::Row(f_magpx::table).set(f_magpx::mg_code, "00000001").set(f_magpx::mg_klt, "000001"));
    addLine("000020", "A", 12, "00000001");
    addLine("000040", "B", 5, "00000001");
    ui.open("magbon", {"00000001"});
    EXPECT_FALSE(ui.isShown("LBL_DIRECTE_LEVERING"));
    // New slips and printing are the toolbar's; the menu holds neither.
    ui.click("ACTIES");
    EXPECT_THAT(ui.menu(), ElementsAre("Wijzigen", "Schrappen", "Opzoeken", "Afsluiten"));
    ui.press("Escape");
    ui.type("<F6>");
    ui.click("lines");
    ui.type("6<Enter>");
    // The second warehouse takes input only for an article that is kept there.
    ui.type("<Up><Right>4<Down>3<Up>");
    EXPECT_EQ(line("000020")[f_dopx::do_leveren], 6);
    EXPECT_EQ(line("000020")[f_dopx::do_leveren2], 4);
    EXPECT_EQ(line("000040")[f_dopx::do_leveren2], 0);
    ui.screenshot("warehouse-slip");

    ui.click("MAAK_LEVERINGSBON");
    EXPECT_EQ(ui.answer("Ja"), "Wenst U zeker een leveringsbon aan te maken ?");
    EXPECT_FALSE(ctx.db.exists(f_magpx::tag::code, {"00000001"}));
    const db::Row first = line("000020");
    EXPECT_EQ(first[f_dopx::do_aant], 2);
    EXPECT_EQ(first[f_dopx::do_gelev], 10);
    EXPECT_EQ(first[f_dopx::do_magnr], "");
    const db::Row noteLine = ctx.db.first(db::Query(f_dlpx::table).where(f_dlpx::dl_art == "A")).value();
    EXPECT_EQ(noteLine[f_dlpx::dl_aant], 10);
    EXPECT_EQ(noteLine[f_dlpx::dl_backorder], 2);
    EXPECT_TRUE(noteLine[f_dlpx::dl_mag2]);
    EXPECT_EQ(ui.forms().find("magbon")->status(), FormStatus::Browse);
    EXPECT_EQ(ui.notice(), "Leveringsbon " + noteLine[f_dlpx::dl_nrl] + " aangemaakt");
    ASSERT_EQ(ui.activeName(), "levbon") << "the note made is shown";
    EXPECT_EQ(ui.form<KivDataForm>().editor().key(), noteLine[f_dlpx::dl_nrl]);
}

TEST_F(FlowForms, TheSlipFormChoosesTheReelsOfACableLineAndDeliversThem)
{
    using namespace bobijn;
    for (const auto& [number, length] : {std::pair{"R1", 500}, std::pair{"R2", 320}, std::pair{"R3", 0}})
        ctx.db.insert(db::Row(bobijn::table)
                          .set(bob_nr, number)
                          .set(bob_grc, "KB")
                          .set(bob_art, "A")
                          .set(bob_lengte, length)
                          .set(bob_reserv, number == QString("R2") ? 100 : 0)
                          .set(bob_prijs, 25));
    ctx.db.insert(db::Row(f_magpx::table).set(f_magpx::mg_code, "00000001").set(f_magpx::mg_klt, "000001"));
    addLine("000020", "A", 100, "00000001");
    ctx.db.update(f_dopx::table, f_dopx::do_det == "000020",
                  {assign(f_dopx::do_bobijn, db::Expr(true)), assign(f_dopx::do_wijze, db::Expr(QString("B"))),
                   assign(f_dopx::do_vanbob, db::Expr(QString("R2"))),
                   assign(f_dopx::do_resbob, db::Expr(QString("R2"))),
                   assign(f_dopx::do_resaant, db::Expr(Decimal(100)))});
    const auto reserved = [this](const QString& reel) {
        return ctx.db.find(bobijn::tag::code, {reel}).value()[bob_reserv];
    };
    ui.open("magbon", {"00000001"});
    ui.type("<F6>");
    ui.click("lines");
    // F2 in "Van bobijn": the reel moves, and so does its reservation.
    ui.type("<Right><Right><F2>");
    EXPECT_EQ(ui.activeName(), "bobmag");
    ui.click("bobijnen");
    ui.type("<Down>+<Up>+");
    ui.click("OK");
    EXPECT_EQ(line("000020")[f_dopx::do_vanbob], "R1");
    EXPECT_EQ(line("000020")[f_dopx::do_opbob], "R1");
    EXPECT_EQ(reserved("R1"), 100);
    EXPECT_EQ(reserved("R2"), 0);
    // F2 in "Op bobijn": an empty reel to wind the cable on.
    ui.type("<Right><F2>");
    EXPECT_EQ(ui.activeName(), "bobleeg");
    ui.click("bobijnen");
    ui.type("+");
    ui.click("OK");
    EXPECT_EQ(line("000020")[f_dopx::do_opbob], "R3");

    ui.click("MAAK_LEVERINGSBON");
    EXPECT_EQ(ui.answer("Ja"), "Wenst U zeker een leveringsbon aan te maken ?");
    EXPECT_EQ(ctx.db.find(bobijn::tag::code, {"R1"}).value()[bob_lengte], 400);
    EXPECT_EQ(reserved("R1"), 0);
    EXPECT_EQ(ctx.db.find(bobijn::tag::code, {"R3"}).value()[bob_klt], "000001");
    EXPECT_EQ(ctx.db.count(db::Query(f_dlpx::table).where(f_dlpx::dl_oms == "Op bobijn: R3")), 1);
}

TEST_F(FlowForms, DeletingADirectDeliverySlipAsksFirstAndGivesTheLinesBack)
{
    ctx.db.insert(db::Row(f_magpx::table)
                      .set(f_magpx::mg_code, "00000001")
                      .set(f_magpx::mg_klt, "000001")
                      .set(f_magpx::mg_direct, true));
    addLine("000020", "A", 12, "00000001");
    ui.open("magbon", {"00000001"});
    EXPECT_TRUE(ui.isShown("LBL_DIRECTE_LEVERING"));
    ui.run([&] { ui.form<KivDataForm>().nvDelete(); });
    EXPECT_EQ(ui.answer("Nee"), "Dit is een directe levering, bent u zeker?");
    EXPECT_TRUE(ctx.db.exists(f_magpx::tag::code, {"00000001"}));
    ui.run([&] { ui.form<KivDataForm>().nvDelete(); });
    EXPECT_EQ(ui.answer("Ja"), "Dit is een directe levering, bent u zeker?");
    ui.answer("Ja");
    EXPECT_FALSE(ctx.db.exists(f_magpx::tag::code, {"00000001"}));
    EXPECT_EQ(line("000020")[f_dopx::do_magnr], "");
    EXPECT_EQ(line("000020")[f_dopx::do_aant], 12);
}

TEST_F(FlowForms, TheCustomerBalanceListMakesSlipsOfTheTypedQuantitiesAndClearsThem)
{
    addLine("000020", "A", 10);
    addLine("000040", "B", 8);
    addLine("000060", "A", 3, "00000009");
    ui.open("conordklt");
    ui.click("klanten");
    ui.type("MA");
    ui.screenshot("customer-balances");
    // The line on a slip is not shown.
    ui.click("lijnen");
    ui.type("<Right><Right><Right>4<Enter>");
    ui.type("<Right> ");
    EXPECT_EQ(line("000020")[f_dopx::do_nulev], 4);
    EXPECT_TRUE(line("000040")[f_dopx::do_afboek]);

    ui.click("MAAK_MAGBON");
    const db::Row onSlip = line("000020");
    EXPECT_FALSE(onSlip[f_dopx::do_magnr].isEmpty());
    EXPECT_EQ(onSlip[f_dopx::do_leveren], 4);
    EXPECT_EQ(line("000040")[f_dopx::do_afboekcode], "J");

    // "Annuleren" and Esc clear what is typed and not yet on a slip, of every customer, once the clerk agrees.
    addLine("000080", "B", 2);
    ctx.db.update(f_dopx::table, f_dopx::do_det == "000080", {increase(f_dopx::do_nulev, 2)});
    ui.type("<Esc>");
    EXPECT_EQ(ui.answer("Nee"), "Wenst u \"Leveren\" en \"AN\" van 1 lijn van 1 klant te wissen\u00a0?");
    EXPECT_EQ(line("000080")[f_dopx::do_nulev], 2);
    ui.type("<Esc>");
    ui.answer("Ja");
    EXPECT_EQ(line("000080")[f_dopx::do_nulev], 0);
    EXPECT_TRUE(ui.forms().isOpen("conordklt"));
}

TEST_F(FlowForms, TheBalanceListOfAllCustomersMakesTheSlipsByText)
{
    addLine("000020", "B", 8);
    addLine("000040", "A", 10);
    ui.open("conorders");
    ui.screenshot("all-balances");
    // The lines come by their text: "Kabel A" first, though its line comes second.
    EXPECT_EQ(ui.text("DO_OMS"), "Kabel A");
    ui.click("lijnen");
    ui.type("<Right><Right>4<Enter>");
    EXPECT_EQ(line("000040")[f_dopx::do_nulev], 4);
    ui.click("MAAK_BONS");
    EXPECT_EQ(line("000040")[f_dopx::do_leveren], 4);
    EXPECT_FALSE(line("000040")[f_dopx::do_magnr].isEmpty());
    EXPECT_TRUE(line("000020")[f_dopx::do_magnr].isEmpty());
    // The line on the slip has left the list.
    EXPECT_EQ(ui.text("DO_OMS"), "Kabel B");
}

TEST_F(FlowForms, TheTakeOverListAppendsTheTickedNotesToTheInvoice)
{
    using namespace f_hlpx;
    for (const QString number : {"00000011", "00000012"}) {
        ctx.db.insert(db::Row(f_hlpx::table)
                          .set(hl_nrl, number)
                          .set(hl_klt, "000001")
                          .set(hl_mnt, "EUR")
                          .set(hl_dat, QDate(2026, 6, 1))
                          .set(hl_ref, number == "00000011" ? "WERF" : ""));
        ctx.db.insert(db::Row(f_dlpx::table)
                          .set(f_dlpx::dl_nrl, number)
                          .set(f_dlpx::dl_rub, "000020")
                          .set(f_dlpx::dl_det, "000020")
                          .set(f_dlpx::dl_art, "A")
                          .set(f_dlpx::dl_aant, 2));
    }
    db::Row invoice(f_hfpx::table);
    invoice.set(f_hfpx::hf_doc, "F").set(f_hfpx::hf_nr, "00000050").set(f_hfpx::hf_klt, "000001");
    invoice.set(f_hfpx::hf_mnt, "EUR").set(f_hfpx::hf_taal, "N");
    ctx.db.insert(invoice);
    const db::Row* shown = &invoice;
    ui.openModal("faktvzn", FormArguments::with(shown, {"000001", "EUR", 0, ""}));
    ui.screenshot("take-over-notes");
    ui.click("documenten");
    ui.type("<Down>+");
    ui.click("OK");
    EXPECT_EQ(ui.result().text(), "00000012");
    EXPECT_TRUE(ctx.db.exists(f_hlpx::tag::code, {"00000011"}));
    EXPECT_FALSE(ctx.db.exists(f_hlpx::tag::code, {"00000012"}));
    EXPECT_EQ(ctx.db.count(db::Query(f_dfpx::table).where(f_dfpx::df_art == "A")), 1);
}

TEST_F(FlowForms, TheReelChooserTakesOneReelLongEnough)
{
    using namespace bobijn;
    for (const auto& [number, length] : {std::pair{"R1", 99}, std::pair{"R2", 100}})
        ctx.db.insert(
            db::Row(bobijn::table).set(bob_nr, number).set(bob_grc, "KB").set(bob_art, "A").set(bob_lengte, length));
    addLine("000020", "A", 100);
    db::Row orderLine = line("000020");
    orderLine.set(f_dopx::do_bobijn, true);
    ui.openModal("bobord", FormArguments::with(&orderLine, {Decimal(100)}));
    ui.screenshot("reel-chooser");
    ui.click("bobijnen");
    ui.type("+");
    ui.type("<Down>+");
    ui.type("<Up>+");
    ui.click("OK");
    EXPECT_TRUE(ui.result().accepted);
    EXPECT_EQ(orderLine[f_dopx::do_vanbob], "R2");
    EXPECT_EQ(orderLine[f_dopx::do_resbob], "R2");
    EXPECT_EQ(orderLine[f_dopx::do_wijze], "C");
    // The reservation waits for the line's save.
    EXPECT_EQ(ctx.db.find(bobijn::tag::code, {"R2"}).value()[bob_reserv], 0);
}

TEST_F(FlowForms, TheQuoteMakesAnOrderFromItsMenuAndOpensIt)
{
    using namespace f_ofhpx;
    ctx.db.insert(
        db::Row(f_ofhpx::table).set(oh_nr, "00000003").set(oh_klt, "000001").set(oh_opv, "Maes").set(oh_srt, "B"));
    ctx.db.insert(db::Row(f_ofdpx::table)
                      .set(f_ofdpx::od_nr, "00000003")
                      .set(f_ofdpx::od_rnr, "000020")
                      .set(f_ofdpx::od_lnr, "000020")
                      .set(f_ofdpx::od_grc, "KB")
                      .set(f_ofdpx::od_art, "A")
                      .set(f_ofdpx::od_aant, 5));
    ui.open("offerte", {"00000003"});
    ui.click("acties");
    EXPECT_THAT(ui.menu(), testing::IsSupersetOf({"Copieer offerte", "Maak Order", "Uitzuiveren offertes"}));
    ui.choose("Maak Order");
    EXPECT_EQ(ui.answer("Ja"), "Wenst u een order aan te maken uit deze offerte ?");
    const db::Row order = ctx.db.first(db::Query(f_hopx::table).where(f_hopx::ho_bonnr == "00000003")).value();
    EXPECT_EQ(ui.activeName(), "order");
    EXPECT_EQ(ui.form<KivDataForm>().record()[f_hopx::ho_nr], order[f_hopx::ho_nr]);
}

TEST_F(FlowForms, TheReturnSlipMakesACreditNoteFromItsMenuAndOpensIt)
{
    using namespace f_hrpx;
    ctx.db.insert(db::Row(f_hrpx::table).set(hr_nr, "00000004").set(hr_klt, "000001").set(hr_naam, "Maes"));
    ctx.db.insert(db::Row(f_drpx::table)
                      .set(f_drpx::dr_nr, "00000004")
                      .set(f_drpx::dr_rub, "000020")
                      .set(f_drpx::dr_det, "000020")
                      .set(f_drpx::dr_art, "A")
                      .set(f_drpx::dr_aant, 2));
    ui.open("retour", {"00000004"});
    ui.click("Acties");
    ui.choose("Aanmaken creditnota");
    EXPECT_EQ(ui.answer("Ja"), "Wenst u zeker een creditnota aan te maken uit deze retourbon ?");
    EXPECT_EQ(ui.answer("Nee"), "Wenst u de creditnota direct af te drukken");
    ASSERT_EQ(ui.activeName(), "factuur");
    const db::Row& shown = ui.form<KivDataForm>().record();
    EXPECT_EQ(shown[f_hfpx::hf_doc], "K");
    EXPECT_EQ(shown[f_hfpx::hf_bonnr], "00000004");
    EXPECT_FALSE(ctx.db.exists(f_hrpx::tag::code, {"00000004"}));
}

} // namespace
} // namespace orbelin::test
