#include "docflow/flow_fixture.h"
#include "printing/forms/print_dialog.h"
#include "schema/mntpx.h"
#include "statistics/forms/register_forms.h"
#include "support/forms/form_test.h"
#include "support/forms/printed_file.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace orbelin::test {
namespace {

/// The customers, notes and orders of FlowTest, in a firm whose windows run.
class OpenDocumentPrints : public FormTest {
protected:
    OpenDocumentPrints()
    {
        registerStatisticsForms(ui.forms());
        using namespace klpx;
        ctx.db.insert(db::Row(klpx::table).set(kl_cod, "000001").set(kl_nam, "Bakker").set(kl_fak, "W"));
        using namespace f_hlpx;
        ctx.db.insert(
            db::Row(f_hlpx::table).set(hl_nrl, "00000007").set(hl_klt, "000001").set(hl_dat, QDate(2026, 6, 1)));
        using namespace f_dlpx;
        ctx.db.insert(db::Row(f_dlpx::table)
                          .set(dl_nrl, "00000007")
                          .set(dl_rub, "000020")
                          .set(dl_det, "000020")
                          .set(dl_grc, "KB")
                          .set(dl_art, "NOTE1")
                          .set(dl_oms, "Kabel op de bon")
                          .set(dl_aant, 3)
                          .set(dl_vkp, 10));
        using namespace f_hopx;
        ctx.db.insert(
            db::Row(f_hopx::table).set(ho_nr, "00000008").set(ho_klt, "000001").set(ho_dat, QDate(2026, 6, 1)));
        using namespace f_dopx;
        ctx.db.insert(db::Row(f_dopx::table)
                          .set(do_nr, "00000008")
                          .set(do_rnr, "000020")
                          .set(do_det, "000020")
                          .set(do_klt, "000001")
                          .set(do_grc, "KB")
                          .set(do_art, "ORDER1")
                          .set(do_oms, "Kabel op het order")
                          .set(do_aant, 4)
                          .set(do_vkp, 10)
                          .set(do_levdd, 3)
                          .set(do_levww, 27)
                          .set(do_levjj, 2026));
    }

    /// Runs the open dialog into an HTML file, as the user's "Ok" does, and gives the page's text.
    QString printed(const QString& name)
    {
        const PrintedFile printed = printToFile(ui, ui.form<PrintDialog>(), folder.path(), name);
        return printed.written() ? printed.text : printed.told;
    }

    QTemporaryDir folder;
};

TEST_F(OpenDocumentPrints, EachListPrintsItsOpenLinesInItsOwnLayout)
{
    const struct {
        QString form;
        FormArguments arguments;
        QString caption;
        QString report;
        QStringList texts;
    } cases[] = {
        {"levbon_open_print",
         {},
         "Lijst van de openstaande leveringsbons",
         "opvzn",
         {"Kabel op de bon", "Bakker", "30,00", "Alle klanten"}},
        {"order_open_print",
         {},
         "Saldolijst per klant",
         "opord",
         {"Kabel op het order", "Bakker", "3/27/2026", "Alle klanten"}},
        {"prtsal", {}, "Saldolijst per klant", "saldo", {"Kabel op het order", "00000008"}},
        {"prtordls", {"1"}, "Afdrukken orderlijst", "ordls", {"Kabel op het order", "Klant 000001"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form.toStdString());
        ui.open(c.form, c.arguments);
        EXPECT_EQ(ui.form().caption(), c.caption);
        EXPECT_EQ(ui.form<PrintDialog>().settings().rapport, c.report);
        EXPECT_EQ(ui.form<PrintDialog>().settings().bestandscode, "LST");
        const QString page = printed(c.form);
        for (const QString& text : c.texts)
            EXPECT_TRUE(page.contains(text)) << text.toStdString() << page.left(300).toStdString();
        EXPECT_EQ(ui.activeName(), "") << "the dialog closes after its run";
    }
}

TEST_F(OpenDocumentPrints, TheOpenNotesOfSeveralCurrenciesAreTotalledInTheStandardCurrency)
{
    // Beside the note of 30 in the standard currency, one of 100 dollars at 1.25 dollars for a euro: 80 euros.
    ctx.sysvar.eurodos = true;
    ctx.db.insert(db::Row(mntpx::table).set(mntpx::mt_cod, "USD").set(mntpx::mt_munt, "USD"));
    using namespace f_hlpx;
    ctx.db.insert(db::Row(f_hlpx::table)
                      .set(hl_nrl, "00000009")
                      .set(hl_klt, "000001")
                      .set(hl_dat, QDate(2026, 6, 2))
                      .set(hl_mnt, "USD")
                      .set(hl_omr, 1.25_d));
    using namespace f_dlpx;
    ctx.db.insert(db::Row(f_dlpx::table)
                      .set(dl_nrl, "00000009")
                      .set(dl_rub, "000020")
                      .set(dl_det, "000020")
                      .set(dl_art, "NOTE2")
                      .set(dl_oms, "Kabel in dollars")
                      .set(dl_aant, 4)
                      .set(dl_vkp, 25));
    ui.open("levbon_open_print");
    const QString page = printed("levbon_open_print").remove(QRegularExpression("<[^>]*>")).simplified();
    for (const char* total : {"Totaal leveringsbon 00000009 100,00", "Totaal leveringsbon 00000007 30,00",
                              "Totaal klant 000001 in EUR 110,00", "Totaal in EUR 110,00"})
        EXPECT_TRUE(page.contains(total)) << total << "\n" << page.toStdString();
}

TEST_F(OpenDocumentPrints, NothingOpenIsNothingToPrintAndAnOrderListNeedsACustomer)
{
    ui.open("order_open_print");
    ui.fill("sel_aantdagen", "400");
    EXPECT_EQ(printed("old"), "Niets af te drukken");
    EXPECT_FALSE(QFile::exists(folder.filePath("old.html")));

    ui.open("prtordls");
    EXPECT_EQ(printed("none"), "Er is geen klant gekozen: de orderlijst kan niet worden afgedrukt.");
    EXPECT_FALSE(QFile::exists(folder.filePath("none.html")));
}

} // namespace
} // namespace orbelin::test
