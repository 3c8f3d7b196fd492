/*
 * Runs the margin lists of the statistics forms on documents dated today and checks the amounts
 * and headings they print. The fixture stores two sales documents, an order and a quote; runInto
 * picks a list in the open dialog, prints it and hands back the page, in which the tests look for
 * texts. Some dialogs close after a run and others stay open, so a test that opens several closes
 * those that stay. Further tests cover currencies, the wait notice, hidden purchase prices, index
 * figures and an empty selection.
 */
#include "platform/db/database.h"
#include "printing/forms/print_dialog.h"
#include "schema/agpx.h"
#include "schema/f_dopx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_grpx.h"
#include "schema/f_hopx.h"
#include "schema/f_ofdpx.h"
#include "schema/f_ofhpx.h"
#include "schema/klpx.h"
#include "statistics/forms/register_forms.h"
#include "support/forms/form_test.h"

#include <QStatusBar>
#include <QTemporaryDir>

namespace orbelin::test {
namespace {

/// An invoice and a credit note of today in the history, and an order and a quote with a line below its system price.
class MarginPrints : public FormTest {
protected:
    MarginPrints()
    {
        registerStatisticsForms(ui.forms());
        // The index figures are measured against the last two values. The sales below reach a
        // margin of 25 and a turnover of 875, which gives 25 / 20 x 100 = 125 and 875 / 1,750 x
        // 100 = 50.
        ctx.db.insert(db::Row(agpx::table)
                          .set(agpx::ag_cod, "AG1")
                          .set(agpx::ag_naam, "Jan")
                          .set(agpx::ag_promar, 20)
                          .set(agpx::ag_jromzet, 1750));
        ctx.db.insert(db::Row(klpx::table)
                          .set(klpx::kl_cod, "000001")
                          .set(klpx::kl_nam, "Elektro Maes")
                          .set(klpx::kl_agt, "AG1"));
        ctx.db.insert(db::Row(f_grpx::table).set(f_grpx::gr_cod, "KAB").set(f_grpx::gr_oms, "Kabels"));
        // Eight at 125 are 1,000 against a purchase of 8 x 100 = 800. The margin is 200 / 800 = 25
        // %, so it is reckoned on the purchase and not on the sale.
        sold("F", "26000001", 8, 125);
        // Quantity and price are stored as positive numbers; the kind K is what makes this -125 in
        // the lists. The turnover becomes 1,000 - 125 = 875 and the margin stays 175 / 700 = 25 %.
        sold("K", "26000002", 1, 125);

        const QDate today = ctx.clock.today();
        ctx.db.insert(db::Row(f_hopx::table)
                          .set(f_hopx::ho_nr, "ORD00001")
                          .set(f_hopx::ho_dat, today)
                          .set(f_hopx::ho_naam, "Elektro Maes"));
        // Sale 4 x 90 = 360, purchase 4 x 60 = 240, margin 120 / 240 = 50 %. Against the system
        // price the line comes to 4 x (90 - 100) = -40.
        ctx.db.insert(db::Row(f_dopx::table)
                          .set(f_dopx::do_nr, "ORD00001")
                          .set(f_dopx::do_grc, "KAB")
                          .set(f_dopx::do_art, "VOB2.5")
                          .set(f_dopx::do_oms, "Draad VOB 2,5")
                          .set(f_dopx::do_aant, 4)
                          .set(f_dopx::do_vkp, 90)
                          .set(f_dopx::do_akp, 60)
                          .set(f_dopx::do_systeem, 100));
        ctx.db.insert(db::Row(f_ofhpx::table)
                          .set(f_ofhpx::oh_nr, "OFT00001")
                          .set(f_ofhpx::oh_dat, today)
                          .set(f_ofhpx::oh_naam1, "Bouwbedrijf Claes")
                          .set(f_ofhpx::oh_vtw, "AG1")
                          .set(f_ofhpx::oh_oms, "Werf Gent"));
        // Sale 3 x 45 = 135, and 3 x (45 - 50) = -15 against the system price.
        ctx.db.insert(db::Row(f_ofdpx::table)
                          .set(f_ofdpx::od_nr, "OFT00001")
                          .set(f_ofdpx::od_grc, "KAB")
                          .set(f_ofdpx::od_art, "XVB3G1.5")
                          .set(f_ofdpx::od_oms, "Kabel XVB")
                          .set(f_ofdpx::od_aant, 3)
                          .set(f_ofdpx::od_vkp, 45)
                          .set(f_ofdpx::od_akp, 30)
                          .set(f_ofdpx::od_systeem, 50));
    }

    void sold(const QString& kind, const QString& number, const Decimal& quantity, const Decimal& price)
    {
        // The lists run with the dates their dialogs open with, so the documents follow the test's
        // clock and not a fixed date.
        const QDate today = ctx.clock.today();
        ctx.db.insert(db::Row(f_fhhpx::table)
                          .set(f_fhhpx::fhh_doc, kind)
                          .set(f_fhhpx::fhh_nr, number)
                          .set(f_fhhpx::fhh_klt, "000001")
                          .set(f_fhhpx::fhh_naam, "Elektro Maes")
                          .set(f_fhhpx::fhh_dat, today));
        ctx.db.insert(db::Row(f_fhpx::table)
                          .set(f_fhpx::fh_dok, kind)
                          .set(f_fhpx::fh_nrf, number)
                          .set(f_fhpx::fh_klt, "000001")
                          .set(f_fhpx::fh_dat, today)
                          .set(f_fhpx::fh_gro, "KAB")
                          .set(f_fhpx::fh_art, "VOB2.5")
                          .set(f_fhpx::fh_oms, "Draad VOB 2,5")
                          .set(f_fhpx::fh_aan, quantity)
                          .set(f_fhpx::fh_ehc, "M")
                          .set(f_fhpx::fh_bedbf, price)
                          .set(f_fhpx::fh_akp, 100));
    }

    /// Prints the chosen list of the open dialog as HTML and gives the page.
    QString runInto(int list, const QString& name)
    {
        auto& dialog = ui.form<KivMultiPrint>();
        dialog.chooseList(list, true);
        dialog.chooseOutput(3);
        dialog.settings().sel_outputtype = "HTML";
        dialog.settings().sel_outputdestination = "B";
        dialog.settings().sel_outputfile = folder.filePath(name);
        dialog.settings().keepOutputFile = true;
        ui.click("Command1");
        ui.answer();
        // The file name is set without an extension and read back with one, which the run adds. A
        // page that cannot be opened gives an empty string, so a test that expects a text to be
        // missing must also expect another to be present, or it would pass without any page.
        QFile printed(folder.filePath(name + ".html"));
        return printed.open(QIODevice::ReadOnly) ? QString::fromUtf8(printed.readAll()) : QString();
    }

    QTemporaryDir folder;
};

TEST_F(MarginPrints, EachListPrintsItsLayoutAndStaysOrCloses)
{
    // Each case gives the form, its opening arguments, the list to choose, texts from the page and
    // whether the dialog is still active afterwards. With argument 1 prtadhoc checks the quotes,
    // with 2 the orders.
    const struct {
        QString form;
        FormArguments arguments;
        int list;
        QStringList shown;
        bool staysOpen;
    } cases[] = {
        {"prtagmar", {}, 1, {"Marge berekening per agent", "Agent AG1", "Creditnota", "1.000,00", "25,00"}, true},
        {"prtarmar", {}, 1, {"Marge berekening per artikelgroep", "Groep KAB", "VOB2.5", "-125,00"}, true},
        {"prtarmar", {}, 2, {"Margeberekening per artikel", "Totaal artikel VOB2.5", "875,00"}, true},
        {"prtmrfak", {}, 1, {"Margeberekening per factuur", "op klantnaam", "26000002", "Elektro Maes"}, false},
        {"prtwinst", {}, 1, {"Winstcijfers", "Klant 000001", "1.000,00"}, false},
        {"order_marge_print", {}, 1, {"Margecontrole per order", "ORD00001", "360,00", "240,00", "50,00"}, false},
        {"offerte_marge_print", {}, 1, {"Margecontrole per offerte", "Werf Gent", "135,00", "Aankoop"}, false},
        {"prtadhoc", {1}, 1, {"Dagelijkse margecontrole", "Offerte OFT00001", "KAB/XVB3G1.5", "-15,00"}, false},
        {"prtadhoc", {2}, 1, {"Order ORD00001", "KAB/VOB2.5", "-40,00"}, false},
    };
    for (const auto& c : cases) {
        ui.open(c.form, c.arguments);
        const QString page = runInto(c.list, c.form);
        for (const QString& text : c.shown)
            EXPECT_TRUE(page.contains(text)) << c.form.toStdString() << " " << c.list << ": " << text.toStdString();
        EXPECT_EQ(ui.activeName() == c.form, c.staysOpen) << c.form.toStdString();
        // A dialog that stays is closed here, so that the next case, which may be the same form,
        // opens afresh.
        if (c.staysOpen)
            ui.form().close();
    }
}

// Only the profit list shows the wait notice while it reads, in its own words; each clears what it showed.
TEST_F(MarginPrints, OnlyTheProfitListShowsAWaitNotice)
{
    // Clearing the status bar also sends messageChanged, with an empty text. Leaving those out
    // keeps just the notices that were shown.
    QStringList shown;
    QObject::connect(ui.host().statusBar(), &QStatusBar::messageChanged, [&](const QString& text) {
        if (!text.isEmpty())
            shown << text;
    });
    const struct {
        QString form;
        int list;
        QStringList notices;
    } cases[] = {
        {"prtagmar", 1, {}},
        {"prtarmar", 1, {}},
        {"prtarmar", 2, {}},
        {"prtmrfak", 1, {}},
        {"prtwinst", 1, {"Even geduld. Bezig met opbouw rapport ..."}},
    };
    for (const auto& c : cases) {
        // Emptied before the form opens, so a notice shown during opening would count as well.
        shown.clear();
        ui.open(c.form);
        // The list number gives the two lists of prtarmar a file each.
        runInto(c.list, c.form + QString::number(c.list));
        EXPECT_EQ(shown, c.notices) << c.form.toStdString() << " " << c.list;
        EXPECT_EQ(ui.host().statusBar()->currentMessage(), QString()) << c.form.toStdString();
        if (ui.activeName() == c.form)
            ui.form().close();
    }
}

TEST_F(MarginPrints, TheMarginChecksTotalDocumentsOfSeveralCurrenciesInTheStandardCurrency)
{
    // An order in dollars at 1.25 for a euro beside the order in euros: 250 and 200 dollars are 200 and 160 euros.
    // Sale 360 + 200 = 560, purchase 240 + 160 = 400, margin 40 %; adding the dollars as they stand would give 610.
    ctx.db.insert(db::Row(f_hopx::table)
                      .set(f_hopx::ho_nr, "ORD00002")
                      .set(f_hopx::ho_dat, ctx.clock.today())
                      .set(f_hopx::ho_naam, "Export Inc")
                      .set(f_hopx::ho_mntafk, "USD")
                      .set(f_hopx::ho_omr, 1.25_d));
    // This order's own margin is 50 on a purchase of 200, which is 25 % in dollars as in euros.
    // Its sale also lies 50 dollars below the system price, or 50 / 1.25 = 40 euros.
    ctx.db.insert(db::Row(f_dopx::table)
                      .set(f_dopx::do_nr, "ORD00002")
                      .set(f_dopx::do_grc, "KAB")
                      .set(f_dopx::do_art, "VOB4")
                      .set(f_dopx::do_aant, 1)
                      .set(f_dopx::do_vkp, 250)
                      .set(f_dopx::do_akp, 200)
                      .set(f_dopx::do_systeem, 300));

    ui.open("order_marge_print");
    const QString margins = runInto(1, "currencies");
    for (const char* shown : {"totalen in EUR", "USD", "250,00", "25,00", "560,00", "400,00", "40,00"})
        EXPECT_TRUE(margins.contains(shown)) << shown;
    EXPECT_FALSE(margins.contains("610,00"));

    // Below the system price: 4 x -10 euros, and -50 dollars in its order's own total, -40 euros in the list's.
    ui.open("prtadhoc", {2});
    const QString adHoc = runInto(1, "adhoc");
    for (const char* shown : {"Totaal order ORD00002", "-50,00", "Totaal in EUR", "-80,00"})
        EXPECT_TRUE(adHoc.contains(shown)) << shown;
    EXPECT_FALSE(adHoc.contains("-90,00"));
}

TEST_F(MarginPrints, TheQuoteCheckHidesThePurchaseWhenAsked)
{
    ui.open("offerte_marge_print");
    ui.fill("agent", "JAN");
    // The purchase is printed unless asked otherwise, as the case for this form above expects
    // Aankoop, so one click takes it off. The sale must remain.
    ui.click("akprijs");
    const QString page = runInto(1, "quotes");
    EXPECT_TRUE(page.contains("van agent Jan"));
    EXPECT_FALSE(page.contains("Aankoop"));
    EXPECT_TRUE(page.contains("135,00"));
}

TEST_F(MarginPrints, TheAgentsIndexFiguresPrintWhenAsked)
{
    ui.open("prtagmar");
    ui.click("sel_indexen");
    const QString page = runInto(1, "indexes");
    EXPECT_TRUE(page.contains("Indexcijfers agent AG1"));
    EXPECT_TRUE(page.contains("Agent AG1  Jan"));
    EXPECT_TRUE(page.contains(">125,00<")) << "a margin of 25 against 20";
    EXPECT_TRUE(page.contains(">50,00<")) << "875,00 of a yearly 1.750,00";
    // An agent without index values gets no line of index figures.
    ctx.db.update(agpx::table, agpx::ag_cod == "AG1", {assign(agpx::ag_promar, 0), assign(agpx::ag_jromzet, 0)});
    // The dialog is still open with the index figures asked for, so the agent's zero values are
    // the only change since the first run.
    const QString without = runInto(1, "without");
    EXPECT_TRUE(without.contains("Agent AG1  Jan"));
    EXPECT_FALSE(without.contains("Indexcijfers"));
    ui.form().close();
}

TEST_F(MarginPrints, AnEmptySelectionPrintsNothing)
{
    ui.open("prtagmar");
    ui.form<KivMultiPrint>().chooseList(1, true);
    ui.fill("sel_agent", "");
    // The fixture's sales are dated today, in 2026, so a range over the year 2020 finds none.
    ui.fill("sel_vandat", "010120");
    ui.fill("sel_totdat", "311220");
    ui.click("Command1");
    EXPECT_EQ(ui.answer(), "Niets af te drukken");
    EXPECT_EQ(ui.activeName(), "prtagmar") << "it stays for another selection";
}

} // namespace
} // namespace orbelin::test
