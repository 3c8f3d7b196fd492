/*
 * Checks the customer form with its opening hours, turnover and history tabs switched on. The
 * fixture stores one customer with bookings for the yearly turnover and document lines for the
 * sales history; the two sets are separate, so their totals do not match. Each test opens the
 * form, moves between tabs and compares the boxes, the grid and the saved row. The last test
 * registers the forms again to show what remains without the switches.
 */
#include "core/keyed_rows.h"
#include "core/numbering.h"
#include "parties/forms/customer_form.h"
#include "parties/forms/register_party_forms.h"
#include "platform/db/database.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/hipx.h"
#include "schema/klpx.h"
#include "schema/users.h"
#include "support/forms/form_test.h"
#include "ui/combo_box.h"
#include "ui/grid/grid.h"
#include "ui/pages.h"

namespace orbelin::test {
namespace {

/// The customer form with the tabs that it leaves off, on a customer with two invoices and a credit note this year.
class CustomerFormWithAllTabs : public FormTest {
protected:
    CustomerFormWithAllTabs()
    {
        ctx.db.remove(klpx::table, db::Expr());
        ctx.db.remove(users::table, users::us_init == "ANN");
        ctx.db.insert(
            db::Row(users::table).set(users::us_naam, "ANNA").set(users::us_init, "ANN").set(users::us_klgeg, true));
        ctx.db.insert(
            db::Row(klpx::table).set(klpx::kl_cod, "000042").set(klpx::kl_nam, "MAES").set(klpx::kl_opv, "MAES"));
        registerPartyForms(ui.forms());
        // This comes after registerPartyForms because it takes over the name "klanten"; in the
        // other order the plain form would open.
        ui.forms().add<Klanten>(
            "klanten",
            CustomerFormSwitches{.show_tab_logging = true, .show_tab_historiek = true, .openingsuren_detail = true});

        // For 2026 this makes 600 + 400 = 1000 invoiced and -50 credited, so a turnover of 950 and
        // a credit share of 50 / 1000 = 5.00 percent. 2025 has one invoice of 80 and no credit
        // note.
        book("F", 600, {2026, 2, 1});
        book("F", 400, {2026, 5, 2});
        book("K", -50, {2026, 5, 20});
        book("F", 80, {2025, 3, 3});
        invoiced("F00000011", {2026, 2, 1}, "KABEL3", "Draad 2,5", 10, 2);
        invoiced("F00000012", {2026, 5, 2}, "XVB3G", "Xvb-kabel 3G2,5", 100, 1.1_d, 10);
        invoiced("F00000012", {2026, 5, 2}, "DOOS", "Inbouwdoos", 3, 3);
        invoiced("F00000012", {2026, 5, 2}, "KABELGOOT", "Goot 40x40", 2, 7.25_d);
        invoiced("K00000003", {2026, 5, 20}, "XVB3G", "Xvb-kabel 3G2,5", -5, 1.1_d, 10);
    }

    void book(const QString& kind, Decimal amount, QDate date)
    {
        using namespace hipx;
        // The running number in hi_bnr tells bookings apart, whatever their date or amount.
        db::Row line = rowWithKey(tag::kaljaar, {"K", "000042", date});
        line.set(hi_bkj, date.year()).set(hi_per, 1).set(hi_bnr, ++m_booking).set(hi_typ, "V").set(hi_dok, kind);
        ctx.db.insert(line.set(hi_bbf, amount).set(hi_zcf, amount));
    }

    void invoiced(const QString& document, QDate date, const QString& article, const QString& description,
                  Decimal quantity, Decimal price, Decimal discount = 0)
    {
        using namespace f_fhpx;
        // The document splits into its kind and number: "F00000011" becomes "F" and "00000011".
        // Line numbers go up by 20 and run on across documents, so the first line is 000020 and
        // the next document starts at 000040.
        db::Row line = rowWithKey(tag::code, {document.left(1), document.mid(1), "000020",
                                              QString::number(++m_line * 20).rightJustified(6, '0')});
        line.set(fh_klt, "000042").set(fh_dat, date).set(fh_art, article).set(fh_oms, description);
        ctx.db.insert(line.set(fh_aan, quantity).set(fh_ehc, "ST").set(fh_bedbf, price).set(fh_kor, discount));
        // The header is made with the first line of a document only, so the three lines of
        // F00000012 share one.
        if (!ctx.db.find(f_fhhpx::tag::code, {document.left(1), document.mid(1)}))
            ctx.db.insert(rowWithKey(f_fhhpx::tag::code, {document.left(1), document.mid(1)})
                              .set(f_fhhpx::fhh_klt, "000042")
                              .set(f_fhhpx::fhh_dat, date));
    }

    // Text column 3 of the sales grid holds the article codes, in the order shown.
    QStringList articles() { return ui.control<KivBrowse>("brwVerkoop").texts(3); }

    int m_booking = 0;
    int m_line = 0;
};

TEST_F(CustomerFormWithAllTabs, LobrakShowsTheYearsAndTheHistoryNarrowsToOneInvoiceAndAText)
{
    ui.open("klanten");
    ui.click("LOBRAK");
    EXPECT_EQ(ui.text("lblJaar1"), "2026");
    EXPECT_EQ(ui.text("omzet1"), "950.00");
    EXPECT_EQ(ui.text("fak1"), "1000.00");
    EXPECT_EQ(ui.text("cn1"), "-50.00");
    EXPECT_EQ(ui.text("percent1"), "5.00");
    EXPECT_EQ(ui.text("lblJaar2"), "2025");
    EXPECT_EQ(ui.text("omzet2"), "80.00");
    EXPECT_EQ(ui.text("percent2"), "0.00");
    EXPECT_EQ(ui.text("lblJaar5"), "2022");
    ui.screenshot("klanten-lobrak-omzet");

    // A booking made meanwhile shows when the tab comes to the front again.
    book("K", -100, {2026, 6, 1});
    ui.click("HISTORIEK");
    // The newest document comes first, and the lines of one document keep their own order.
    EXPECT_EQ(articles(), QStringList({"XVB3G", "XVB3G", "DOOS", "KABELGOOT", "KABEL3"}));
    // Quantity times price less the discount percentage: 20 for KABEL3, 100 x 1.1 less 10% = 99, 9
    // for DOOS, 14.50 for KABELGOOT and -4.95 for the credit note.
    EXPECT_EQ(ui.text("lbTotaal"), "Totaal: 137.55");

    ui.fill("cbxFactuur", "F00000012");
    EXPECT_EQ(articles(), QStringList({"XVB3G", "DOOS", "KABELGOOT"}));
    // The text is sought in the description and in the article code, without regard to case: XVB3G
    // matches by "Xvb-kabel", KABELGOOT by its code alone.
    ui.fill("sel_historiek_filter", "kabel");
    EXPECT_EQ(articles(), QStringList({"XVB3G", "KABELGOOT"}));
    // The total follows the filter: 99 + 14.50.
    EXPECT_EQ(ui.text("lbTotaal"), "Totaal: 113.50");
    ui.screenshot("klanten-historiek");

    ui.click("LOBRAK");
    // The credit notes are now 50 + 100 = 150, against an unchanged 1000 invoiced.
    EXPECT_EQ(ui.text("cn1"), "-150.00");
    EXPECT_EQ(ui.text("percent1"), "15.00");
}

TEST_F(CustomerFormWithAllTabs, ANewCustomerHasAnEmptyHistory)
{
    ui.open("klanten");
    ui.click("HISTORIEK");
    // Without rows here first, the empty grid below would prove nothing about the new customer.
    ASSERT_EQ(articles().size(), 5);
    ui.type("<F5><Enter>");
    ui.click("HISTORIEK");
    EXPECT_TRUE(articles().isEmpty());
    EXPECT_EQ(ui.text("lbTotaal"), "Totaal: 0.00");
    EXPECT_EQ(ui.text("sel_historiek_filter"), "");
}

} // namespace
} // namespace orbelin::test

namespace orbelin::test {
namespace {

TEST_F(CustomerFormWithAllTabs, OpeningHoursAreEditedInTheirOrderAndSavedWithTheCustomer)
{
    // Seven days of 20 characters, each with four times of five characters: start and end of the
    // first part, then of the second.
    QString week(140, ' ');
    week.replace(0, 20, "08:0012:3000:00     ");
    ctx.db.update(klpx::table, klpx::kl_cod == "000042", {assign(klpx::kl_openingsuren, week)});
    ui.open("klanten");
    ui.click("PAGES.OPENINGSUREN");
    EXPECT_EQ(ui.text("tbxDag1Uur1"), "08:00");
    EXPECT_EQ(ui.text("tbxDag1Uur2"), "12:30");
    EXPECT_EQ(ui.value("tbxDag1Uur3"), "") << "a stored 00:00 is an empty box";
    EXPECT_FALSE(ui.isEditable("tbxDag1Uur1"));
    ui.screenshot("klanten-openingsuren");

    // The boxes are read-only until the form is put in edit mode.
    ui.run([this] { ui.form<KivKlanten>().nvEdit(); });
    // 07:45 lies before the start of 08:00, so the notice appears and the cursor is back in the
    // box.
    ui.fill("tbxDag1Uur2", "07:45");
    EXPECT_EQ(ui.notice(), "Einduur is kleiner dan beginuur");
    EXPECT_EQ(ui.focused(), "tbxdag1uur2");
    ui.fill("tbxDag1Uur2", "12:00");
    // The second part may not start before the first one ends, here at 12:00.
    ui.fill("tbxDag1Uur3", "11:00");
    EXPECT_EQ(ui.notice(), "Beginuur is kleiner dan einduur 1st tijdsdeel");
    ui.fill("tbxDag1Uur3", "13:00");
    ui.fill("tbxDag1Uur4", "17:30");
    ui.fill("tbxDag6Uur1", "09:00");
    ui.fill("tbxDag6Uur2", "08:00");
    EXPECT_EQ(ui.notice(), "Einduur is kleiner dan beginuur") << "Saturday keeps the same order";
    ui.fill("tbxDag6Uur2", "12:00");
    ui.type("<PgDown>");
    ASSERT_EQ(ui.form().status(), FormStatus::Browse);

    QString saved(140, ' ');
    saved.replace(0, 20, "08:0012:0013:0017:30");
    // Saturday is day 6, so its times start at (6 - 1) x 20 = 100.
    saved.replace(100, 10, "09:0012:00");
    // Padding to 140 keeps the comparison independent of whether trailing blanks come back from
    // the database.
    EXPECT_EQ(ctx.db.lookup(klpx::tag::code, {"000042"}, klpx::kl_openingsuren).leftJustified(140), saved);
}

TEST_F(CustomerFormWithAllTabs, TheSwitchedTabsStandInTheirPlaces)
{
    ui.open("klanten");
    QStringList captions;
    for (const Page* page : ui.control<PageFrame>("PAGES").pages())
        captions.append(QString(page->shownText()).remove('&'));
    EXPECT_EQ(captions, QStringList({"Gegevens", "Data", "Fakturatie", "Info", "Levering", "Kontakt", "Nota",
                                     "Kredieten", "Dossier opties", "Openingsuren", "Lobrak", "Historiek", "Logging"}));

    // As users open it, the customer form has neither, and leaves the stored opening hours alone.
    ui.form().release();
    registerPartyForms(ui.forms());
    ctx.db.update(klpx::table, klpx::kl_cod == "000042", {assign(klpx::kl_openingsuren, "10:00")});
    ui.open("klanten");
    ui.run([this] { ui.form<KivKlanten>().nvEdit(); });
    ui.fill("kl_nam", "MAES NV");
    ui.type("<PgDown>");
    EXPECT_EQ(ctx.db.lookup(klpx::tag::code, {"000042"}, klpx::kl_nam), "MAES NV");
    EXPECT_EQ(ctx.db.lookup(klpx::tag::code, {"000042"}, klpx::kl_openingsuren).trimmed(), "10:00");
}

} // namespace
} // namespace orbelin::test
