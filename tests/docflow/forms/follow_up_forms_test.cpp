#include "core/translation.h"
#include "dataentry/forms/data_form.h"
#include "docflow/forms/register_forms.h"
#include "documents/forms/register_forms.h"
#include "platform/db/database.h"
#include "platform/report/printers.h"
#include "printing/forms/print_dialog.h"
#include "printing/forms/register_forms.h"
#include "schema/f_arpx.h"
#include "schema/f_dfpx.h"
#include "schema/f_dopx.h"
#include "schema/f_grpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hopx.h"
#include "schema/f_ofdpx.h"
#include "schema/f_ofhpx.h"
#include "schema/f_usset.h"
#include "schema/klpx.h"
#include "schema/mntpx.h"
#include "schema/ordhist.h"
#include "support/forms/form_test.h"
#include "support/forms/printed_file.h"
#include "ui/form_registry.h"
#include "ui/grid/grid.h"

#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::Not;

/// Customer 990001 with a quote, an order of which part was delivered, and an invoice and a credit note not yet
/// booked.
class FollowUpForms : public FormTest {
protected:
    FollowUpForms()
    {
        ctx.sysvar.pdfprinter_map = printerFolder.path();
        registerPrintingForms(ui.forms());
        registerDocumentForms(ui.forms());
        registerDocflowForms(ui.forms());
        using namespace f_usset;
        ctx.db.insert(db::Row(f_usset::table)
                          .set(uss_user, ctx.appl.machine)
                          .set(uss_code, "LST")
                          .set(uss_set1, report::Printers::folderPrinter)
                          .set(uss_copies, 1));

        ctx.db.insert(
            db::Row(klpx::table).set(klpx::kl_cod, customer).set(klpx::kl_nam, "Maes").set(klpx::kl_opv, "MAES"));
        ctx.db.insert(db::Row(f_grpx::table).set(f_grpx::gr_cod, "ZZK").set(f_grpx::gr_oms, "Zzkabels"));
        ctx.db.insert(db::Row(f_arpx::table)
                          .set(f_arpx::ar_grc, "ZZK")
                          .set(f_arpx::ar_cod, "VOB2.5")
                          .set(f_arpx::ar_omn, "Kabel VOB 2,5")
                          .set(f_arpx::ar_vor, 12)
                          .set(f_arpx::ar_vor2, 3)
                          .set(f_arpx::ar_ibo, 4));
        ctx.db.insert(db::Row(f_arpx::table).set(f_arpx::ar_grc, "ZZK").set(f_arpx::ar_cod, "VOB2"));

        using namespace f_ofhpx;
        ctx.db.insert(db::Row(f_ofhpx::table).set(oh_nr, "00009001").set(oh_klt, customer).set(oh_mnt, "EUR"));
        using namespace f_ofdpx;
        ctx.db.insert(db::Row(f_ofdpx::table)
                          .set(od_nr, "00009001")
                          .set(od_rnr, "000020")
                          .set(od_lnr, "000020")
                          .set(od_grc, "ZZK")
                          .set(od_art, "VOB2.5")
                          .set(od_oms, "Kabel VOB 2,5")
                          .set(od_vkp, 100)
                          .set(od_kort, 12.5_d));

        using namespace f_hopx;
        ctx.db.insert(db::Row(f_hopx::table)
                          .set(ho_nr, "00009007")
                          .set(ho_klt, customer)
                          .set(ho_naam, "Maes")
                          .set(ho_dat, QDate(2026, 6, 10)));
        using namespace f_dopx;
        ctx.db.insert(db::Row(f_dopx::table)
                          .set(do_nr, "00009007")
                          .set(do_rnr, "000020")
                          .set(do_det, "000020")
                          .set(do_key, "00009007000020000020")
                          .set(do_klt, customer)
                          .set(do_grc, "ZZK")
                          .set(do_art, "VOB2.5")
                          .set(do_oms, "Kabel VOB 2,5")
                          .set(do_aant, 4)
                          .set(do_gelev, 6));
        using namespace ordhist;
        ctx.db.insert(db::Row(ordhist::table)
                          .set(or_order, "00009007")
                          .set(or_klant, customer)
                          .set(or_grc, "ZZK")
                          .set(or_art, "VOB2.5")
                          .set(or_oms, "Kabel VOB 2,5")
                          .set(or_aantal, 6)
                          .set(or_datum, QDate(2026, 6, 12))
                          .set(or_levbon, "00009011"));

        for (const QString kind : {"F", "K"}) {
            ctx.db.insert(db::Row(f_hfpx::table)
                              .set(f_hfpx::hf_doc, kind)
                              .set(f_hfpx::hf_nr, "00009021")
                              .set(f_hfpx::hf_klt, customer)
                              .set(f_hfpx::hf_dat, ctx.clock.today())
                              .set(f_hfpx::hf_bvw, "000099"));
            ctx.db.insert(db::Row(f_dfpx::table)
                              .set(f_dfpx::df_doc, kind)
                              .set(f_dfpx::df_nr, "00009021")
                              .set(f_dfpx::df_rnr, "000020")
                              .set(f_dfpx::df_det, "000020")
                              .set(f_dfpx::df_grc, "ZZK")
                              .set(f_dfpx::df_art, "VOB2.5")
                              .set(f_dfpx::df_oms, "Kabel VOB 2,5")
                              .set(f_dfpx::df_aant, 2)
                              .set(f_dfpx::df_vkp, 10));
        }
    }

    KivBrowse& grid(const QString& name) { return ui.control<KivBrowse>(name); }
    QPoint cellCentre(KivBrowse& browse, int row, int column) { return browse.view().cellRect(row, column).center(); }

    /// Prints the dialog on screen to the PDF folder; the files written.
    QStringList printToFolder()
    {
        dynamic_cast<PrintDialog&>(ui.form()).chooseOutput(1);
        ui.click("Command1");
        return QDir(printerFolder.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    }

    const QString customer = "990001";
    QTemporaryDir printerFolder;
};

TEST_F(FollowUpForms, TheConsultationShowsTheNetPriceAndItsButtonOpensTheQuote)
{
    ui.open("offerte_consultatie");
    EXPECT_EQ(grid("grdOffertes").current(), nullptr) << "nothing is read before a customer is chosen";
    ui.fill("klt", "990001");
    ui.press("Tab");
    KivBrowse& lines = grid("grdOffertes");
    EXPECT_THAT(lines.texts(1), ElementsAre("VOB2.5"));
    EXPECT_THAT(lines.texts(2), ElementsAre("KABEL VOB 2,5"));
    EXPECT_THAT(lines.texts(3), ElementsAre("100.00"));
    EXPECT_EQ(ui.text("netto"), "87.500");
    ui.screenshot("quote-consultation");

    ui.doubleClick("grdOffertes", cellCentre(lines, 0, 7));
    EXPECT_EQ(ui.activeName(), "offerte");
    EXPECT_EQ(ui.form<KivDataForm>().record()[f_ofhpx::oh_nr], "00009001");
}

TEST_F(FollowUpForms, TheFollowUpShowsDeliveriesOnGreenTheStockAndOpensTheOrder)
{
    ui.open("order_opvolging");
    EXPECT_EQ(ui.value("SEL_DATUM").date(), ctx.clock.today().addDays(-14));
    ui.fill("klt", "990001");
    ui.press("Tab");
    KivBrowse& rows = grid("grdOrders");
    EXPECT_THAT(rows.texts(0), ElementsAre("00009007", "00009007"));
    EXPECT_THAT(rows.texts(6), ElementsAre("10.000", "6.000"));
    EXPECT_THAT(rows.texts(8), ElementsAre("", "00009011"));
    EXPECT_EQ(rows.view().page()[1][0].back, QColor(217, 251, 231));
    EXPECT_EQ(ui.text("voorraad"), "12+3");
    EXPECT_EQ(ui.text("kltbestel"), "4");
    EXPECT_EQ(ui.form().caption(), "Opvolging orders <>");
    ui.screenshot("order-follow-up");

    // The article counts only with a group, and then as a whole code.
    ui.fill("SEL_GROEP", "ZZKABELS");
    EXPECT_EQ(ui.value("SEL_GROEP").text(), "ZZK");
    EXPECT_EQ(rows.texts(0).size(), 2);
    ui.fill("SEL_ART", "VOB2");
    EXPECT_TRUE(rows.texts(0).isEmpty());
    ui.fill("SEL_ART", "VOB2.5");
    EXPECT_EQ(rows.texts(0).size(), 2);
    ui.fill("SEL_ART", "VOB2");
    ui.fill("SEL_GROEP", "");
    EXPECT_EQ(ui.value("SEL_GROEP").text(), "");
    EXPECT_EQ(rows.texts(0).size(), 2);
    ui.fill("SEL_ART", "");
    // Typed without a group, an article takes the group of the one article of that code, as in the look-up.
    ui.fill("SEL_ART", "vob2.5");
    EXPECT_EQ(ui.value("SEL_GROEP").text(), "ZZK");
    EXPECT_EQ(ui.text("SEL_GROEP"), "ZZKABELS");
    EXPECT_EQ(rows.texts(0).size(), 2);
    ui.fill("SEL_ART", "");
    ui.fill("SEL_GROEP", "");
    ui.fill("SEL_ART", "GEENKABEL");
    EXPECT_EQ(ui.answer(), "Ongeldige invoer !");
    EXPECT_EQ(ui.value("SEL_GROEP").text(), "");
    EXPECT_EQ(rows.texts(0).size(), 2) << "a refused article keeps the list";
    ui.fill("SEL_ART", "");

    // A start date after the order leaves only what was delivered since.
    ui.fill("SEL_DATUM", "11.06.26");
    ui.press("Tab");
    EXPECT_THAT(rows.texts(8), ElementsAre("00009011"));

    ui.doubleClick("grdOrders", cellCentre(rows, 0, 1));
    EXPECT_EQ(ui.activeName(), "order");
    EXPECT_EQ(ui.form<KivDataForm>().record()[f_hopx::ho_nr], "00009007");
}

TEST_F(FollowUpForms, TheListsPrintWhatTheyFindAndSayWhenThereIsNothing)
{
    ui.open("prtback");
    ui.fill("SEL_ART", "VOB2.5");
    EXPECT_EQ(ui.value("SEL_GROEP").text(), "ZZK") << "an article typed without a group is taken";
    EXPECT_EQ(printToFolder().size(), 1);

    ui.openModal("factuur_open_print");
    ui.fill("pv_klt", "990001");
    ui.screenshot("open-invoices-dialog");
    EXPECT_EQ(printToFolder().size(), 2);

    ui.openModal("factuur_rembours_print");
    EXPECT_EQ(ui.value("SEL_DATUM").date(), ctx.clock.today());
    ui.form<PrintDialog>().chooseOutput(1);
    ui.fill("SEL_DATUM", "14.06.26");
    ui.click("Command1");
    EXPECT_EQ(ui.answer(), translated(ctx, "_SYSTEEM.NODATA"));
}

TEST_F(FollowUpForms, TheInvoiceListsTotalDocumentsOfSeveralCurrenciesInTheStandardCurrency)
{
    // Beside the invoice and credit note of 20 in the standard currency, an invoice of 100 dollars at 1.25 dollars
    // for a euro: 80 euros.
    ctx.sysvar.eurodos = true;
    ctx.db.insert(db::Row(mntpx::table).set(mntpx::mt_cod, "USD").set(mntpx::mt_munt, "USD"));
    ctx.db.insert(db::Row(f_hfpx::table)
                      .set(f_hfpx::hf_doc, "F")
                      .set(f_hfpx::hf_nr, "00009031")
                      .set(f_hfpx::hf_klt, customer)
                      .set(f_hfpx::hf_dat, ctx.clock.today())
                      .set(f_hfpx::hf_mnt, "USD")
                      .set(f_hfpx::hf_omr, 1.25_d));
    ctx.db.insert(db::Row(f_dfpx::table)
                      .set(f_dfpx::df_doc, "F")
                      .set(f_dfpx::df_nr, "00009031")
                      .set(f_dfpx::df_rnr, "000020")
                      .set(f_dfpx::df_det, "000020")
                      .set(f_dfpx::df_art, "VOB2.5")
                      .set(f_dfpx::df_aant, 4)
                      .set(f_dfpx::df_vkp, 25));

    ui.openModal("factuur_open_print");
    const QString open = printToFile(ui, ui.form<PrintDialog>(), printerFolder.path(), "opfak", "PDF").text;
    EXPECT_THAT(open.toStdString(), ContainsRegex("Totaal factuur 00009031 +100,00"));
    EXPECT_THAT(open.toStdString(), ContainsRegex("Totaal factuur 00009021 +20,00"));
    EXPECT_THAT(open.toStdString(), ContainsRegex("Totaal klant 990001 in EUR +80,00"));
    EXPECT_THAT(open.toStdString(), ContainsRegex("Totaal in EUR +80,00"));

    ui.openModal("factuur_rembours_print");
    const QString shipped = printToFile(ui, ui.form<PrintDialog>(), printerFolder.path(), "rembours", "PDF").text;
    EXPECT_THAT(shipped.toStdString(), ContainsRegex("Totaal 00009031 +100,00"));
    EXPECT_THAT(shipped.toStdString(), ContainsRegex("Totaal in EUR +80,00"));
}

} // namespace
} // namespace orbelin::test
