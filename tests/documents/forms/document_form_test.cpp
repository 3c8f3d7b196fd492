/*
 * Drives the windows for orders, quotes, invoices and credit notes with keys, clicks and typed
 * fields, then checks focus, messages, totals and stored rows. DocumentForms stores the shared
 * master data; InvoiceForms adds a second article and a print form that records its arguments,
 * while CounterSale prints for real into a folder. A typical test opens a window, starts a
 * document with F5, fills the header, types lines and saves with PgDown. Stock and reservations
 * change while lines are typed, so several tests read the database before the save as well as
 * after it.
 */
#include "core/sysvar.h"
#include "dataentry/forms/data_form.h"
#include "documents/forms/document_form.h"
#include "documents/forms/register_forms.h"
#include "finance/accounting_transfer.h"
#include "platform/db/database.h"
#include "platform/system/process.h"
#include "printing/forms/register_forms.h"
#include "projects/forms/register_forms.h"
#include "schema/f_arpx.h"
#include "schema/f_brief.h"
#include "schema/f_dfpx.h"
#include "schema/f_dopx.h"
#include "schema/f_grpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hopx.h"
#include "schema/f_ofdpx.h"
#include "schema/f_ofhpx.h"
#include "schema/f_pjhpx.h"
#include "schema/hipx.h"
#include "schema/hvkd.h"
#include "schema/klpx.h"
#include "schema/recupel.h"
#include "setup/model_dossier.h"
#include "support/forms/form_test.h"
#include "ui/form_registry.h"
#include "ui/grid/grid.h"
#include "ui/lookup/lookup_form.h"

#include <QDir>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

// The tests rely on the keys stored here: customer 000001, group KAB, article G100 and project
// 00000001. They type the short form, so "1" in the customer field finds 000001. The stock of 100
// is the base for the later figures, such as 99 after one is sold and 103 after three come back.
class DocumentForms : public FormTest {
protected:
    DocumentForms()
    {
        // The forms have to be registered before a test can open them by name. The project forms
        // are needed too, because an order looks up its project in a window of theirs.
        registerDocumentForms(ui.forms());
        registerProjectForms(ui.forms());
        ctx.appl.bevcre = false;
        using namespace klpx;
        ctx.db.insert(db::Row(klpx::table)
                          .set(kl_cod, "000001")
                          .set(kl_opv, "MAES")
                          .set(kl_mnt, model::euro)
                          .set(kl_agt, model::agent)
                          .set(kl_srt, "B"));
        ctx.db.insert(db::Row(f_grpx::table).set(f_grpx::gr_cod, "KAB").set(f_grpx::gr_oms, "KABEL"));
        // The packing of 10 becomes the first quantity of an order line with this article. No VAT
        // code is set, and the invoice tests see the article taxed at 21 %.
        ctx.db.insert(db::Row(f_arpx::table)
                          .set(f_arpx::ar_grc, "KAB")
                          .set(f_arpx::ar_cod, "G100")
                          .set(f_arpx::ar_omn, "Kabel")
                          .set(f_arpx::ar_verp, "10")
                          .set(f_arpx::ar_vor, 100));
        // This project is given no customer, so the project look-up lists it after the customer's
        // own.
        ctx.db.insert(db::Row(f_pjhpx::table).set(f_pjhpx::ph_nr, "00000001").set(f_pjhpx::ph_oms, "Werf"));
    }

    // The window is looked up on each call, since tests release windows and open them again; a
    // reference kept from before would then point to a window that is gone.
    DocumentForm& form() { return ui.form<DocumentForm>(); }

    /// Types one line on page "Detail"; leaving the account after the discount goes on to a new line.
    void typeLine(const QString& article, const QString& quantity, const QString& price, bool goOn = true)
    {
        // The df_ fields belong to the lines of invoices and credit notes. Orders and quotes have
        // do_ and od_ fields, so their tests fill the lines themselves.
        ui.fill("df_grc", "KAB");
        ui.fill("df_art", article);
        ui.fill("df_aant", quantity);
        ui.fill("df_vkp", price);
        // Stopping at the price keeps the window on this line, so no blank line follows. Tests use
        // this for the last line they type.
        if (!goOn)
            return;
        ui.fill("df_kort", "0");
        ui.type("<Enter>"); // the account, the last field of the line
    }
};

/// The print form of invoices stands in here: it remembers what it was opened with.
class InvoiceForms : public DocumentForms {
protected:
    InvoiceForms()
    {
        // This is the rate for VAT code 1, which LAMP carries below. With G100 at 21 %, one
        // invoice can then hold two rates.
        ctx.ms.ms_btw1 = 6;
        ctx.db.insert(db::Row(f_arpx::table)
                          .set(f_arpx::ar_grc, "KAB")
                          .set(f_arpx::ar_cod, "LAMP")
                          .set(f_arpx::ar_omn, "Lamp")
                          .set(f_arpx::ar_btw, "1")
                          .set(f_arpx::ar_vor, 50));
        // Saving a new invoice opens "prtfak", so a form must exist under that name. This one
        // notes the arguments and returns an empty window, which stays in front until
        // closePrintForm() releases it.
        ui.forms().addWithArguments("prtfak", [this](Context& user, const FormArguments& arguments) {
            printed.push_back(arguments.values);
            return std::make_unique<KivForm>(user, FormOptions{.status = FormStatus::Browse});
        });
    }

    void closePrintForm()
    {
        // The name is checked first, so that the release below cannot close the document window
        // when no print form was opened.
        ASSERT_EQ(ui.activeName(), "prtfak");
        ui.run([this] { ui.form().release(); });
    }

    // Holds one entry for each time the print form was opened, oldest first.
    std::vector<QList<Value>> printed;
};

TEST_F(InvoiceForms, ACounterInvoiceAtTwoRatesIsPaidInCashAndOpensAgain)
{
    ctx.ms.ms_kommissie = true;
    ui.open("factuur", {"F"});
    EXPECT_EQ(ui.form().caption(), "Facturen");
    ui.type("<F5>");
    ASSERT_EQ(form().editor().status(), RecordStatus::Edit);
    // The number is copied now because the window is released later, and the test needs it to open
    // the same invoice again.
    const QString number = form().record()[f_hfpx::hf_nr];
    EXPECT_EQ(form().record()[f_hfpx::hf_doc], "F");
    EXPECT_EQ(form().record()[f_hfpx::hf_mntafk], "EUR") << "the firm's currency shows before any customer";
    ui.fill("hf_klt", "1");
    EXPECT_EQ(form().record()[f_hfpx::hf_naam], "MAES");
    ui.fill("hf_oorspr", model::origin);
    ui.screenshot("invoice-header");
    ui.click("Detail");
    typeLine("G100", "1", "100");
    typeLine("LAMP", "2", "25", false);
    // The stock has already gone from 100 to 99, although the invoice is not saved yet.
    EXPECT_EQ(ctx.db.find(f_arpx::tag::arcod, {"KAB", "G100"}).value()[f_arpx::ar_vor], 99);

    ui.click("Afsluiting");
    // 1 x 100 and 2 x 25 make 150. VAT is 21 on the 100 and 3 on the 50, so 24, and the total is
    // 174.
    EXPECT_EQ(ui.value("hf_totex"), 150);
    EXPECT_EQ(ui.value("hf_totbtw"), 24);
    EXPECT_EQ(ui.value("hf_totin"), 174);
    const auto& vat = ui.control<KivBrowse>("tFakBTW");
    EXPECT_EQ(vat.rows().page().size(), 2) << "one row for each VAT rate";
    EXPECT_EQ(ui.text("hf_bet"), "Geld") << "no means of payment chosen is cash";
    ui.fill("hf_kas", "200");
    // 200 paid less the total of 174 leaves 26 to give back.
    EXPECT_EQ(ui.value("hf_terug"), 26);
    EXPECT_EQ(ui.value("hf_voldaan"), true);
    ui.screenshot("invoice-closing");
    ui.type("<PgDown>");
    // The print form opens on top as part of the save, so it has to be closed before the test goes
    // on with the invoice window.
    closePrintForm();
    EXPECT_EQ(form().editor().status(), RecordStatus::Browse) << ui.box().toStdString();
    ASSERT_EQ(printed.size(), 1) << "a new invoice goes to its print form";
    EXPECT_EQ(printed.front().value(0), number);

    ui.run([this] { ui.form().release(); });
    // The third argument asks for printing at once, so the print form is in front without a key
    // being pressed. Another test passes false there and goes straight to the lines.
    ui.open("factuur", {"F", number, true});
    closePrintForm();
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed.back(), (QList<Value>{number, true})) << "opened to print at once";
    EXPECT_EQ(form().record()[f_hfpx::hf_nr], number);
    EXPECT_EQ(form().record()[f_hfpx::hf_totin], 174);
    EXPECT_EQ(form().record()[f_hfpx::hf_kas], 200);
    // Kind and number are both needed to pick out the lines, since a credit note can carry the
    // same number as an invoice.
    EXPECT_EQ(ctx.db.count(db::Query(f_dfpx::table).where(f_dfpx::df_doc == "F" && f_dfpx::df_nr == number)), 2);
    ui.click("Detail");
    EXPECT_FALSE(form().document().lines().isEmpty()) << "the stored lines are shown";
}

/// A sale at the counter with the real print, which goes to a printer that writes into a folder.
class CounterSale : public DocumentForms {
protected:
    CounterSale()
    {
        // This brings in the real print forms, where InvoiceForms puts one of its own in their
        // place.
        registerPrintingForms(ui.forms());
        // The folder member is initialised before this body runs, so its path is already valid
        // here.
        ctx.sysvar.pdfprinter_map = printer.path();
        ctx.ms.ms_afdcrea = true; // a new invoice goes to the printer as it is saved
        ctx.db.insert(db::Row(recupel::table)
                          .set(recupel::re_code, "REC")
                          .set(recupel::re_tarief, 0.5_d)
                          .set(recupel::re_oms_doc, "Recupel"));
        // Only G100 is tied to the levy. The levy adds 0.50 for each piece, which the totals of
        // the sale have to include.
        ctx.db.update(f_arpx::table, f_arpx::ar_cod == "G100", {assign(f_arpx::ar_recupel, "REC")});
    }

    // Gives the text of the last PDF by file name, or an empty string when nothing was printed, so
    // that a missing print shows up as a failed text check instead of a call to last() on an empty
    // list. The pdftotext program must be installed; -layout keeps the columns of the page and "-"
    // sends the text to standard output.
    QString printedText() const
    {
        const QStringList files = QDir(printer.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name);
        if (files.isEmpty())
            return {};
        return runProcess({"pdftotext", {"-layout", QDir(printer.path()).filePath(files.last()), "-"}}).output;
    }

    // The folder and its PDFs are removed when the fixture is destroyed, so each test starts with
    // an empty one.
    QTemporaryDir printer;
};

// Follows one total, 122.21, from the closing page to the stored header, the printed page and the
// booking. A difference at any of these steps means that the customer paid something other than
// what was recorded.
TEST_F(CounterSale, TheCustomerPaysInCashWhatThePrintedAndBookedInvoiceSays)
{
    ui.open("factuur", {"F"});
    ui.type("<F5>");
    const QString number = form().record()[f_hfpx::hf_nr];
    ui.fill("hf_klt", "1");
    ui.fill("hf_oorspr", model::origin);
    ui.click("Detail");
    typeLine("G100", "2", "50", false);

    // 2 x 50 and a levy of 2 x 0.50, at 21 %.
    ui.click("Afsluiting");
    EXPECT_EQ(ui.value("hf_totex"), 101);
    EXPECT_EQ(ui.value("hf_totbtw"), 21.21_d);
    EXPECT_EQ(ui.value("hf_totin"), 122.21_d);
    ui.fill("hf_kas", "130");
    // 130 less 122.21 is 7.79.
    EXPECT_EQ(ui.value("hf_terug"), 7.79_d);
    ui.screenshot("counter-invoice-closing");
    ui.type("<PgDown>");
    ASSERT_EQ(form().editor().status(), RecordStatus::Browse) << ui.box().toStdString();

    // The header is read back from the database, so these checks cover what was saved and not what
    // the window still holds.
    const db::Row stored = ctx.db.find(f_hfpx::tag::code, {"F", number}).value();
    EXPECT_EQ(stored[f_hfpx::hf_totex], 101);
    EXPECT_EQ(stored[f_hfpx::hf_totbtw], 21.21_d);
    EXPECT_EQ(stored[f_hfpx::hf_totin], 122.21_d);
    EXPECT_EQ(stored[f_hfpx::hf_terug], 7.79_d);
    EXPECT_TRUE(stored[f_hfpx::hf_voldaan]);
    ASSERT_EQ(stored[f_hfpx::hf_afd], "*") << "printed on paper";
    const QString paper = printedText();
    // The printed page writes amounts with a decimal comma, so the texts searched for do too.
    for (const char* shown : {"Recupel", "101,00", "21,21", "122,21"})
        EXPECT_TRUE(paper.contains(shown)) << shown << " is not on the invoice:\n" << paper.toStdString();

    ui.run([this] { ui.form().release(); });
    // The transfer names a booked document by its kind letter followed by its number, hence the
    // "F" in front.
    ASSERT_EQ(transferToAccounting(ctx, {number}).booked, QStringList{"F" + number});
    EXPECT_EQ(
        Decimal(
            ctx.db.first(db::Query(hvkd::table).where(hvkd::hv_afk == model::invoiceJournal)).value()[hvkd::hv_totaal]),
        122.21_d);
    const db::Row customerLine =
        ctx.db.first(db::Query(hipx::table).where(hipx::hi_afk == model::invoiceJournal && hipx::hi_lnr == Decimal(1)))
            .value();
    EXPECT_EQ(customerLine[hipx::hi_bbf], 122.21_d);
}

// Both lines are typed to the end, and each time a new line opens. The list then holds three
// lines, of which only the two with an article may reach the table.
TEST_F(InvoiceForms, TheBlankLineThatLeavingTheLastDiscountOpensIsNeverStored)
{
    ui.open("factuur", {"F"});
    ui.type("<F5>");
    const QString number = form().record()[f_hfpx::hf_nr];
    ui.fill("hf_klt", "1");
    ui.fill("hf_oorspr", model::origin);
    ui.click("Detail");
    typeLine("G100", "1", "100");
    typeLine("LAMP", "2", "25");
    ASSERT_EQ(form().document().lines().count(), 3) << "leaving the last discount opens a new line";
    EXPECT_EQ(form().document().lines().line()[f_dfpx::df_art], "");
    // The query is only described here. Each count below runs it again, so it sees the table as it
    // is at that moment.
    const db::Query stored = db::Query(f_dfpx::table).where(f_dfpx::df_doc == "F" && f_dfpx::df_nr == number);
    EXPECT_EQ(ctx.db.count(stored), 2) << "the blank line is held back while the invoice is open";
    // Moving up leaves the blank line and moving down comes back to it. Leaving a line is a moment
    // at which it could be stored, which is why the count is repeated.
    ui.type("<Up>");
    ui.type("<Down>");
    EXPECT_EQ(ctx.db.count(stored), 2) << "passing through it stores nothing";

    ui.type("<PgDown>");
    closePrintForm();
    EXPECT_EQ(form().editor().status(), RecordStatus::Browse) << ui.box().toStdString();
    EXPECT_EQ(ctx.db.count(stored), 2) << "the untouched line is dropped";
    EXPECT_EQ(ctx.db.find(f_arpx::tag::arcod, {"KAB", "G100"}).value()[f_arpx::ar_vor], 99);
    // 50 in stock less the 2 sold; the dropped line has moved nothing.
    EXPECT_EQ(ctx.db.find(f_arpx::tag::arcod, {"KAB", "LAMP"}).value()[f_arpx::ar_vor], 48);

    ui.run([this] { ui.form().release(); });
    ui.open("factuur", {"F", number, false});
    ui.click("Detail");
    EXPECT_EQ(form().document().lines().count(), 2) << "the document opens again with the lines typed";
}

TEST_F(InvoiceForms, ACreditNoteIsOpenedWithItsKindAndNeverShowsAnInvoice)
{
    ui.open("factuur", {"F"});
    ui.type("<F5>");
    const QString invoice = form().record()[f_hfpx::hf_nr];
    ui.fill("hf_klt", "1");
    // This invoice has a customer but no lines. It only has to exist, so that the credit note
    // windows below have something they must not show.
    ui.type("<PgDown>");
    closePrintForm();
    ui.run([this] { ui.form().release(); });

    // An empty kind opens the credit note window just as "K" does.
    for (const QString& kind : {QString("K"), QString()}) {
        ui.open("factuur", {kind});
        EXPECT_EQ(ui.form().caption(), "Creditnota's");
        EXPECT_TRUE(ui.isShown("hf_stock"));
        EXPECT_TRUE(form().editor().nvtableempty()) << "the invoice is not a credit note";
        ui.run([this] { ui.form().release(); });
    }

    ui.open("factuur", {"K"});
    ui.type("<F5>");
    ASSERT_EQ(form().editor().status(), RecordStatus::Edit);
    EXPECT_EQ(form().record()[f_hfpx::hf_doc], "K");
    // The first credit note draws the same number as the first invoice. The two can only stand
    // side by side because the kind is part of what identifies a document.
    EXPECT_EQ(form().record()[f_hfpx::hf_nr], invoice) << "credit notes have their own series";
    ui.fill("hf_klt", "1");
    ui.fill("hf_oorspr", model::origin);
    ui.click("Detail");
    typeLine("G100", "3", "100", false);
    // A credit note moves stock the other way: 100 and 3 make 103, again before the save.
    EXPECT_EQ(ctx.db.find(f_arpx::tag::arcod, {"KAB", "G100"}).value()[f_arpx::ar_vor], 103) << "goods come back";
    ui.type("<PgDown>");
    closePrintForm();
    EXPECT_EQ(form().editor().status(), RecordStatus::Browse) << ui.box().toStdString();
    // One invoice and one credit note; the equal number has not made one overwrite the other.
    EXPECT_EQ(ctx.db.count(db::Query(f_hfpx::table)), 2);
}

TEST_F(InvoiceForms, EachWindowLooksUpOnlyItsOwnKind)
{
    using namespace f_hfpx;
    // Number 00000005 exists in both kinds under different names, so a look-up that went by number
    // alone would show the wrong document.
    for (const auto& [kind, number, name] : {std::tuple{"F", "00000005", "INVOICE FIVE"},
                                             {"F", "00000006", "INVOICE SIX"},
                                             {"K", "00000005", "CREDIT FIVE"},
                                             {"K", "00000007", "CREDIT SEVEN"}})
        ctx.db.insert(
            db::Row(f_hfpx::table).set(hf_doc, kind).set(hf_nr, number).set(hf_klt, "000001").set(hf_naam, name));

    for (const auto& [kind, caption, listed, chosen] :
         {std::tuple{"F", "Opzoeken facturen", QStringList{"00000005", "00000006"}, "INVOICE FIVE"},
          {"K", "Opzoeken kredietnota's", QStringList{"00000005", "00000007"}, "CREDIT FIVE"}}) {
        // Both rounds run the same checks; the trace tells which kind failed.
        SCOPED_TRACE(kind);
        ui.open("factuur", {kind});
        ui.type("<F2>");
        auto& lookup = ui.form<KivBrowseSearch>();
        EXPECT_TRUE(lookup.caption().startsWith(caption)) << lookup.caption().toStdString();
        EXPECT_EQ(lookup.grid().texts(0), listed);
        // The short "5" is enough to find 00000005, and Enter takes it to the window.
        ui.type("5<Enter>");
        EXPECT_EQ(form().record()[hf_doc], kind);
        EXPECT_EQ(form().record()[hf_naam], chosen) << "the window shows what was chosen";
        ui.run([this] { ui.form().release(); });
    }
}

TEST_F(DocumentForms, EnterAnOrderLineByLineAndSaveItWithItsProject)
{
    ui.open("order");
    ui.type("<F5>");
    ASSERT_EQ(form().editor().status(), RecordStatus::Edit);
    ui.fill("ho_klt", "1");
    EXPECT_EQ(form().record()[f_hopx::ho_naam], "MAES");
    ui.fill("ho_oorspr", model::origin);
    ui.press("Alt+P");
    EXPECT_EQ(ui.focused(), "ho_pj") << "out of the tab order, the project is reached by its access key";
    ui.fill("ho_pj", "1");
    ui.click("Detail");
    ui.fill("do_grc", "KAB");
    ui.fill("do_art", "G100");
    // Choosing the article fills in its packing of 10 before a quantity is typed.
    EXPECT_EQ(form().document().lines().line()[f_dopx::do_aant], 10);
    ui.fill("do_aant", "7");
    // The typed 7 replaces the proposed 10 in the reservation: it ends at 7, not at 17.
    EXPECT_EQ(ctx.db.find(f_arpx::tag::arcod, {"KAB", "G100"}).value()[f_arpx::ar_ibo], 7);
    ui.screenshot("order-lines");
    ui.type("<PgDown>");
    EXPECT_EQ(form().editor().status(), RecordStatus::Browse) << ui.box().toStdString();
    // The quantity was the last field typed, so no blank line was opened and only one row is
    // stored.
    EXPECT_EQ(ctx.db.count(db::Query(f_dopx::table)), 1);
}

// Walks one line through its states: blank, then with an article and a quantity, then with the
// quantity back at 0. The group closes as soon as there is an article, while the article is closed
// only as long as there is a quantity.
TEST_F(DocumentForms, TheLineInputsOfAnOrderOpenAndCloseAsItsRulesSay)
{
    ui.open("order");
    ui.type("<F5>");
    ui.fill("ho_klt", "1");
    ui.fill("ho_oorspr", model::origin);
    ui.click("Detail");
    EXPECT_TRUE(ui.isEditable("do_grc"));
    EXPECT_TRUE(ui.isEditable("do_art"));
    EXPECT_FALSE(ui.isEditable("do_vke")) << "the unit of an order line is the article's";
    ui.fill("do_grc", "KAB");
    ui.fill("do_art", "G100");
    EXPECT_FALSE(ui.isEditable("do_grc")) << "the group is the article's";
    EXPECT_FALSE(ui.isEditable("do_art")) << "the packing gave the line a quantity";
    ui.fill("do_aant", "0");
    EXPECT_TRUE(ui.isEditable("do_art")) << "without a quantity the article may change";
    EXPECT_FALSE(ui.isEditable("do_grc"));
    EXPECT_TRUE(ui.isEditable("do_vkp"));
}

TEST_F(DocumentForms, TheProjectLookUpOffersTheCustomersOwnProjectsFirst)
{
    using namespace f_pjhpx;
    // 00000003 and 00000005 belong to the customer of the order. 00000002 belongs to another, and
    // 00000004 to nobody, like the fixture's own 00000001.
    for (const auto& [number, customer] : std::vector<std::pair<QString, QString>>{
             {"00000002", "000002"}, {"00000003", "000001"}, {"00000004", ""}, {"00000005", "000001"}})
        ctx.db.insert(db::Row(f_pjhpx::table).set(ph_nr, number).set(ph_oms, "Werf " + number).set(ph_klt, customer));
    ui.open("order");
    ui.type("<F5>");
    ui.fill("ho_klt", "1");
    ui.press("Alt+P");
    ui.type("<F2>");
    ASSERT_EQ(ui.activeName(), "project_search");
    EXPECT_EQ(ui.form<KivBrowseSearch>().grid().texts(1),
              QStringList({"00000003", "00000005", "00000001", "00000002", "00000004"}))
        << "the customer's own, then all others, each by the column searched";
    // Four steps down from the first row lead to the fifth, 00000004, which has no customer.
    ui.type("<Down><Down><Down><Down><Enter>");
    EXPECT_EQ(form().record()[f_hopx::ho_pj], "00000004") << "another customer's project may still be chosen";
}

TEST_F(DocumentForms, UndoingAnEditOfAStoredOrderPutsBackItsLinesAndItsReservation)
{
    ui.open("order");
    ui.type("<F5>");
    ui.fill("ho_klt", "1");
    ui.fill("ho_oorspr", model::origin);
    ui.press("Alt+P");
    ui.fill("ho_pj", "1");
    ui.click("Detail");
    ui.fill("do_grc", "KAB");
    ui.fill("do_art", "G100");
    ui.fill("do_aant", "7");
    ui.type("<PgDown>");
    ASSERT_EQ(form().editor().status(), RecordStatus::Browse) << ui.box().toStdString();
    // Reads the article from the database on each call, so it shows the reservation as stored and
    // not a figure kept in the window.
    const auto reserved = [&] {
        return Decimal(ctx.db.find(f_arpx::tag::arcod, {"KAB", "G100"}).value()[f_arpx::ar_ibo]);
    };
    ASSERT_EQ(reserved(), 7);

    ui.type("<F6>");
    ASSERT_EQ(form().editor().status(), RecordStatus::Edit);
    ui.click("Detail");
    // Going from 7 to 12 changes the stored reservation at once. The undo therefore has to write
    // the 7 back; dropping the changes in the window would not be enough.
    ui.fill("do_aant", "12");
    EXPECT_EQ(reserved(), 12) << "the reservation follows the typing";
    ui.press("F8");
    EXPECT_EQ(ui.answer("Ja"), "wenst u zeker wijzigingen ongedaan te maken ?");
    EXPECT_EQ(form().editor().status(), RecordStatus::Browse);
    EXPECT_EQ(reserved(), 7) << "the undo gives back what the edit reserved";
    // The stored line and the line in the window are checked apart, because either could keep the
    // 12 while the other is back at 7.
    EXPECT_EQ(Decimal(ctx.db.first(db::Query(f_dopx::table)).value()[f_dopx::do_aant]), 7);
    EXPECT_EQ(form().document().lines().line()[f_dopx::do_aant], 7) << "the window shows the lines as stored";
}

TEST_F(InvoiceForms, TheActiesMenuFollowsTheKindAndTheState)
{
    // The menu opens these windows by name. Empty ones are enough, since the test only looks at
    // which one comes to the front.
    for (const char* name : {"faktvzn", "factuur_open_print", "factuur_rembours_print"})
        ui.forms().add(name, [](Context& user) {
            return std::make_unique<KivForm>(user, FormOptions{.status = FormStatus::Browse});
        });
    using testing::Contains;
    using testing::Not;
    for (const QString kind : {"F", "K"}) {
        ui.open("factuur", {kind});
        ui.click("acties");
        EXPECT_THAT(ui.menu(), Contains("Openstaande facturen"));
        EXPECT_THAT(ui.menu(), Contains("Rembours zendingen"));
        // The two spaces at the end are part of the menu text, and the exact text is needed to
        // find it.
        EXPECT_THAT(ui.menu(), Not(Contains("Overnemen Lvb  ")));
        ui.choose("Openstaande facturen");
        EXPECT_EQ(ui.activeName(), "factuur_open_print");
        ui.run([this] { ui.form().release(); });

        // From here on the document is being edited. The list of open invoices leaves the menu,
        // and an invoice now offers to take over delivery notes.
        ui.type("<F5>");
        ui.fill("hf_klt", "1");
        ui.fill("hf_oorspr", model::origin);
        ui.click("acties");
        EXPECT_THAT(ui.menu(), Not(Contains("Openstaande facturen")));
        if (kind == "F")
            EXPECT_THAT(ui.menu(), Contains("Overnemen Lvb  "));
        else
            EXPECT_THAT(ui.menu(), Not(Contains("Overnemen Lvb  "))) << "a credit note takes over return slips";
        // Saving from the menu goes the same way as PgDown, so here too a print form has to be
        // closed.
        ui.choose("Bewaren");
        closePrintForm();
        ui.run([this] { ui.form().release(); });
    }
}

TEST_F(InvoiceForms, TheTakeOverIsToldTheCustomerCurrencyFiscalVatAndAgentOfTheHeader)
{
    // The form's maker writes into this local variable, so it must outlive each opening of the
    // form.
    QList<Value> told;
    ui.forms().addWithArguments("faktvzn", [&told](Context& user, const FormArguments& arguments) {
        told = arguments.values;
        return std::make_unique<KivForm>(user, FormOptions{.status = FormStatus::Browse});
    });
    ui.open("factuur", {"F"});
    ui.type("<F5>");
    ui.fill("hf_klt", "1");
    ui.fill("hf_oorspr", model::origin);
    // Agent and VAT rate are set in the record itself. "AG" and 21 then show that the arguments
    // come from the header and not from the customer's own data.
    ui.run([this] { form().record().set(f_hfpx::hf_agent, "AG").set(f_hfpx::hf_fiskbtw, 21); });
    ui.click("acties");
    ui.choose("Overnemen Lvb  ");
    ASSERT_EQ(ui.activeName(), "faktvzn");
    ui.run([this] { ui.form().release(); });
    using namespace f_hfpx;
    const db::Row& head = form().record();
    // The order is fixed: customer, currency, fiscal VAT rate, agent. The receiving form gets them
    // by position.
    EXPECT_EQ(told, (QList<Value>{head[hf_klt], head[hf_mnt], Decimal(21), "AG"}));
    EXPECT_EQ(head[hf_klt], "000001");
}

// A refused value keeps the cursor in its field, and Esc must still offer a way out. Answering
// "Nee" stays in the edit at the same field, while "Ja" ends the edit.
TEST_F(DocumentForms, EscInAFieldThatRefusedItsValueAsksToUndo)
{
    ctx.db.insert(
        db::Row(klpx::table).set(klpx::kl_cod, "000009").set(klpx::kl_opv, "GESPERD").set(klpx::kl_geblok, true));
    ui.open("order");
    ui.type("<F5>9<Enter>");
    EXPECT_EQ(ui.answer(), "Klant is geblokkeerd!");
    ASSERT_EQ(ui.focused(), "ho_klt");
    ui.type("<Esc>");
    EXPECT_EQ(ui.answer("Nee"), "wenst u zeker wijzigingen ongedaan te maken ?");
    EXPECT_EQ(ui.focused(), "ho_klt");
    EXPECT_EQ(form().status(), FormStatus::Edit);
    ui.type("<Esc>");
    ui.answer("Ja");
    EXPECT_EQ(form().status(), FormStatus::Browse);
}

// Types a whole order by keyboard alone and checks the focus after each step, so a change in the
// tab order or in what Enter does shows up at the field where it happens.
TEST_F(DocumentForms, AnOrderOfTenLinesIsTypedWithoutTheMouse)
{
    ctx.db.insert(
        db::Row(klpx::table).set(klpx::kl_cod, "000009").set(klpx::kl_opv, "GESPERD").set(klpx::kl_geblok, true));
    ctx.appl.bevcre = true; // a number that the series drew is not confirmed
    ctx.ms.ms_kommissie = true;
    ui.open("order");
    ui.type("<F5>");
    ASSERT_EQ(ui.focused(), "ho_klt") << "a new order starts at its customer";
    ui.type("9<Enter>");
    EXPECT_EQ(ui.answer(), "Klant is geblokkeerd!");
    EXPECT_EQ(ui.focused(), "ho_klt");
    // The refused 9 is still in the field; Ctrl+A selects it so that the 1 replaces it and is not
    // added to it.
    ui.type("<Ctrl+A>1<Enter>");
    EXPECT_EQ(form().record()[f_hopx::ho_naam], "MAES");
    EXPECT_EQ(ui.focused(), "ho_ref");
    ui.type("WERF 12<Enter>" + QString(model::origin) + "<Enter>");
    // The rest of the header comes from the customer: Enter passes it, and the last field leads to the lines.
    for (int field = 0; field < 30 && ui.focused() != "do_grc"; ++field)
        ui.type("<Enter>");
    // The loop above stops after 30 fields at the latest, so a header that never leads to the
    // lines fails here and does not hang the test.
    ASSERT_EQ(ui.focused(), "do_grc");
    for (int line = 1; line <= 10; ++line) {
        ASSERT_EQ(ui.focused(), "do_grc") << "line " << line;
        ui.type("KAB<Enter>G100<Enter>");
        EXPECT_EQ(ui.focused(), "do_oms");
        // The first Enter passes the description; then comes the quantity, which equals the number
        // of the line.
        ui.type("<Enter>" + QString::number(line) + "<Enter>");
        ASSERT_EQ(ui.focused(), "do_vkp");
        // Even lines end with Enter on the price, odd ones go on through discount and account, so
        // both ways of ending a line are tried five times.
        if (line % 2 == 0) {
            ui.type("<Enter>");
            EXPECT_EQ(ui.focused(), "do_grc") << "Enter on the price ends the line";
            continue;
        }
        ui.type("<Tab><Enter>");
        ASSERT_EQ(ui.focused(), "do_imp") << "Tab leads to the discount; the delivery day of the line is passed by";
        ui.type("<Enter>");
        EXPECT_EQ(ui.focused(), "do_grc") << "Enter on the account ends the line, though a commission follows";
    }
    EXPECT_EQ(form().document().lines().count(), 11) << "ten lines and the blank one to come";
    ui.screenshot("order-ten-lines");
    // The sum also shows that each typed quantity replaced the packing of 10, which would
    // otherwise have reserved 100.
    EXPECT_EQ(ctx.db.find(f_arpx::tag::arcod, {"KAB", "G100"}).value()[f_arpx::ar_ibo], 55) << "1 + 2 + ... + 10";
    ui.type("<PgDown>");
    EXPECT_EQ(ui.answer(), "Project ontbreekt");
    EXPECT_EQ(ui.focused(), "ho_pj");
    // The refused save leaves the cursor in the project field, so the number can be typed there
    // and the save tried again.
    ui.type("1<Enter><PgDown>");
    EXPECT_EQ(form().editor().status(), RecordStatus::Browse) << ui.box().toStdString();
    EXPECT_EQ(ctx.db.count(db::Query(f_dopx::table)), 10) << "the blank line is not kept";
    EXPECT_EQ(ctx.db.find(f_arpx::tag::arcod, {"KAB", "G100"}).value()[f_arpx::ar_ibo], 55);
}

TEST_F(DocumentForms, ANewOrderTakesTheFirmsOriginAndKeepsItsTariffForACustomerWithoutOne)
{
    // The firm's tariff applies to Maes, who has none; Peeters brings 000002, which takes its
    // place once he is chosen.
    ctx.sysvar.prog_tarief = "000001";
    ctx.db.insert(db::Row(klpx::table)
                      .set(klpx::kl_cod, "000002")
                      .set(klpx::kl_opv, "PEETERS")
                      .set(klpx::kl_mnt, model::euro)
                      .set(klpx::kl_agt, model::agent)
                      .set(klpx::kl_prog_tarief, "000002"));
    struct Case {
        const char* customer;
        const char* tariff;
    };
    for (const Case& c : {Case{"1", "000001"}, Case{"2", "000002"}}) {
        ui.open("order");
        ui.type("<F5>");
        EXPECT_EQ(form().record()[f_hopx::ho_oorspr], model::origin) << "the firm's usual origin";
        ui.fill("ho_klt", c.customer);
        EXPECT_EQ(form().record()[f_hopx::ho_prog_tarief], c.tariff) << c.customer;
        // The order is undone before its window is released, so the next customer starts from a
        // new one.
        ui.press("F8");
        ui.answer("Ja");
        ui.run([this] { ui.form().release(); });
    }
}

TEST_F(DocumentForms, AnEmptyOriginIsRefusedWithAWord)
{
    ui.open("order");
    ui.type("<F5>");
    ui.fill("ho_klt", "1");
    ui.click("ho_oorspr");
    // The origin was already filled in, so it has to be emptied first. The check comes when Enter
    // tries to leave the field.
    ui.type("<Ctrl+A><Delete><Enter>");
    EXPECT_EQ(ui.answer(), "Oorsprong ontbreekt");
    EXPECT_EQ(ui.focused(), "ho_oorspr");
    ui.type(QString(model::origin) + "<Enter>");
    EXPECT_NE(ui.focused(), "ho_oorspr");
}

TEST_F(DocumentForms, TheLinesOfAnOrderWithoutCustomerSendTheUserBack)
{
    ui.open("order");
    ui.type("<F5>");
    ASSERT_EQ(ui.focused(), "ho_klt");
    // The message asks for customer, currency, origin and agent. Only the customer has to be typed
    // below: currency and agent are in the customer's row, and a new order already has the firm's
    // origin.
    ui.press("Alt+D");
    EXPECT_EQ(ui.answer(),
              "Er dient een klant,muntcode,oorsprong en agent ingevuld te zijn voor u lijnen kan toevoegen");
    EXPECT_TRUE(form().findControl("klant")->isInFront()) << "the page it came from";
    EXPECT_EQ(ui.focused(), "ho_klt");
    ui.type("1<Enter>");
    ui.press("Alt+D");
    // An empty box means that no message came this time.
    EXPECT_EQ(ui.box(), "");
    EXPECT_TRUE(form().findControl("detail")->isInFront());
    EXPECT_EQ(form().document().lines().count(), 1) << "a line to type on, once the header allows it";
    EXPECT_EQ(ui.focused(), "do_grc");
}

TEST_F(DocumentForms, AnOrderShownWhileItIsDeliveredShowsItsNewBalanceWhenItComesBack)
{
    // A window of another kind is needed so that the order loses the front and gets it back.
    ui.forms().add("elders", [](Context& user) {
        auto other = std::make_unique<KivForm>(user, FormOptions{.caption = "Elders"});
        other->setContent(Fields{{"Naam", other->label("")}});
        return other;
    });
    ui.open("order");
    ui.type("<F5>");
    ui.fill("ho_klt", "1");
    ui.press("Alt+P");
    ui.fill("ho_pj", "1");
    ui.click("Detail");
    ui.fill("do_grc", "KAB");
    ui.fill("do_art", "G100");
    ui.type("<PgDown>");
    ASSERT_EQ(form().editor().status(), RecordStatus::Browse) << ui.box().toStdString();
    ASSERT_EQ(form().document().lines().line()[f_dopx::do_aant], 10);

    // Another window delivers six of them.
    const QString number = form().record()[f_hopx::ho_nr];
    ui.open("elders");
    // The row is changed behind the order's back: of the 10 ordered, 6 are delivered and 4 stay
    // open.
    ctx.db.update(f_dopx::table, f_dopx::do_nr == number,
                  {db::assign(f_dopx::do_aant, Decimal(4)), db::assign(f_dopx::do_gelev, Decimal(6))});
    // Closing the other window brings the order to the front again, and that is when it has to
    // read its lines anew.
    ui.run([this] { ui.form().release(); });
    ASSERT_EQ(ui.activeName(), "order");
    EXPECT_EQ(form().document().lines().line()[f_dopx::do_aant], 4);
    // The record and the field on the screen are checked apart, since a line that was read again
    // still has to be shown.
    EXPECT_EQ(ui.text("do_aant"), "4.000");
}

TEST_F(DocumentForms, ThePageKeysTurnTheOrderFromEveryPage)
{
    ui.open("order");
    ui.type("<F5>");
    ui.fill("ho_klt", "1");
    // With two pages it is enough to ask for one of them: if "klant" is not in front, "detail" is.
    const auto inFront = [this] {
        return form().findControl("klant")->isInFront() ? QString("klant") : QString("detail");
    };
    // Without sections the pages are "Klant" and "Detail"; each key goes round.
    for (const QString key : {"Ctrl+Tab", "Ctrl+Shift+Tab", "Ctrl+PgDown"}) {
        ASSERT_EQ(inFront(), "klant") << key.toStdString();
        ui.press(key);
        EXPECT_EQ(inFront(), "detail") << key.toStdString();
        EXPECT_EQ(ui.focused(), "do_grc") << key.toStdString();
        // Filling the group puts the cursor inside a line that has been started. The key must then
        // still turn the page and not be held by the line.
        ui.fill("do_grc", "KAB");
        ui.press(key);
        EXPECT_EQ(inFront(), "klant") << "from the lines, with the cursor in a line: " << key.toStdString();
    }
    // The loop ended on "klant", so the first Ctrl+PgUp turns the page. Only the second one,
    // pressed on the lines, adds a line.
    ui.press("Ctrl+PgUp");
    EXPECT_EQ(inFront(), "detail");
    // The count is taken here because the loop has visited the lines several times; only the
    // difference of one matters.
    const int lines = form().document().lines().count();
    ui.press("Ctrl+PgUp");
    EXPECT_EQ(inFront(), "detail") << "on the lines the key adds a line";
    EXPECT_EQ(form().document().lines().count(), lines + 1);
}

TEST_F(DocumentForms, TheOrderHeaderIsWalkedInReadingOrder)
{
    ctx.ms.ms_kommissie = true;
    ui.open("order");
    ui.type("<F5>");
    QStringList walked{ui.focused()};
    // The customer is typed but not yet confirmed; the first Tab below leaves the field and so
    // takes him over.
    ui.type("1");
    // The limit of 40 ends the walk if the lines are never reached. Each step notes the field it
    // arrives at, so "do_grc" closes the list.
    for (int step = 0; step < 40 && ui.focused() != "do_grc"; ++step) {
        ui.type("<Tab>");
        walked << ui.focused();
    }
    // The project is reached by its access key, and the terms that come from the customer are only shown.
    const QStringList reading{"ho_klt",
                              "ho_ref",
                              "ho_oorspr",
                              "ho_mnt",
                              "ho_agent",
                              "ho_stkom",
                              "ho_dat",
                              "ho_stimp",
                              "ho_stbtw",
                              "ho_trans",
                              "ho_geen_programmatie",
                              "ho_prog_tarief",
                              "ho_levdd",
                              "ho_levww",
                              "ho_levjj",
                              "ho_levad",
                              "ho_lanaam",
                              "ho_lastraat",
                              "ho_lapnr",
                              "gemeente2",
                              "ho_opmaak",
                              "do_grc"};
    EXPECT_EQ(walked, reading);
}

TEST_F(DocumentForms, AQuoteOfTwoSectionsNeedsItsProjectAndItsNoteItsPassword)
{
    ui.forms().add("offerte_print", [](Context& user) {
        return std::make_unique<KivForm>(user, FormOptions{.status = FormStatus::Browse});
    });
    ctx.db.insert(db::Row(f_brief::table)
                      .set(f_brief::br_cod, "000020")
                      .set(f_brief::br_oms, "Aanhef")
                      .set(f_brief::br_brief, "Geachte,"));
    ui.open("offerte");
    // A quote needs Enter after F5 before it can be edited, where an order needs F5 alone.
    ui.type("<F5><Enter>");
    ASSERT_EQ(form().editor().status(), RecordStatus::Edit);
    EXPECT_EQ(form().record()[f_ofhpx::oh_begin], "Geachte,") << "letter 000020 opens every new quote";
    EXPECT_EQ(form().record()[f_ofhpx::oh_slot], "") << "without letter 000040 the closing text stays empty";
    ui.fill("oh_klt", "1");
    EXPECT_EQ(form().record()[f_ofhpx::oh_opv], "MAES");
    EXPECT_FALSE(ui.isEditable("oh_naam1")) << "the addressee of a quote to a customer is the customer";

    ui.click("Rubrieken");
    ui.click("btDtNew");
    ui.fill("or_oms", "Verlichting");
    // A new quote already has one section, so the one added here makes two.
    EXPECT_EQ(form().document().sections().count(), 2);
    ui.click("Detail");
    // The lines typed next belong to the section that is shown, so the test picks section 000020
    // before the first line and 000040 before the second.
    ui.run([this] { form().document().showSection("000020"); });
    ui.fill("od_grc", "KAB");
    ui.fill("od_art", "G100");
    ui.fill("od_aant", "3");
    ui.run([this] { form().document().showSection("000040"); });
    ui.click("btDtNew");
    ui.fill("od_grc", "KAB");
    ui.fill("od_art", "G100");
    ui.fill("od_aant", "2");

    ui.type("<PgDown>");
    // As with an order, the save is refused without a project and the cursor goes to the field
    // that lacks it.
    EXPECT_EQ(ui.answer(), "Project ontbreekt");
    EXPECT_EQ(ui.focused(), "oh_pj");
    ui.type("1<Enter><PgDown>");
    ASSERT_EQ(ui.activeName(), "offerte_print") << "a new quote goes to its print";
    ui.run([this] { ui.form().release(); });
    ASSERT_EQ(form().editor().status(), RecordStatus::Browse) << ui.box().toStdString();
    const QString number = form().record()[f_ofhpx::oh_nr];
    EXPECT_EQ(ctx.db.count(db::Query(f_ofdpx::table).where(f_ofdpx::od_nr == number)), 2) << "a line in each section";

    ui.type("<F6>");
    ui.click("Nota");
    EXPECT_EQ(ui.activeName(), "offerte_paswoord");
    // No password has been given yet, so an empty one opens the note.
    ui.type("<Enter>");
    ASSERT_EQ(ui.activeName(), "offerte");
    ui.fill("paswoord", "geheim");
    EXPECT_NE(ctx.sysvar.ofpasw, "geheim") << "kept as a hash";
    EXPECT_EQ(ui.text("paswoord"), "********");
    ui.screenshot("quote-note");
    ui.click("Gegevens");
    // Nothing, one letter too few and two too many: a password that merely begins like the right
    // one is refused as well. Each refusal puts "gegevens" back in front.
    for (const QString& wrong : {QString(), QString("gehei"), QString("geheimer")}) {
        ui.click("Nota");
        ASSERT_EQ(ui.activeName(), "offerte_paswoord");
        ui.type(wrong + "<Enter>");
        EXPECT_EQ(ui.notice(), "Paswoord niet correct!");
        EXPECT_EQ(form().findControl("gegevens")->isInFront(), true) << wrong.toStdString();
    }
    ui.click("Nota");
    // The spaces around the password do not count.
    ui.type(" geheim <Enter>");
    EXPECT_TRUE(form().findControl("nota")->isInFront());
    ui.click("Slot");
    ui.click("Nota");
    ui.type("<Esc>");
    // The note was asked for from "Slot", yet the refusal leads to "gegevens" and not back to the
    // page before.
    EXPECT_TRUE(form().findControl("gegevens")->isInFront()) << "a cancel refuses";

    ui.click("Inleiding");
    // A right click on the opening text ties the letters to that field, so "Overnemen" writes the
    // chosen text there.
    ui.rightClick("oh_begin");
    ASSERT_EQ(ui.activeName(), "brieven");
    ui.click("btDtNew");
    ui.fill("br_oms", "Afsluiter");
    ui.click("br_brief");
    ui.type("Met vriendelijke groeten");
    // The new letter gets 000040, the next code after 000020, and is in the table without a
    // separate save.
    EXPECT_EQ(ctx.db.lookup(f_brief::tag::brcod, {"000040"}, f_brief::br_oms), "Afsluiter") << "stored at once";
    ui.click("Overnemen");
    EXPECT_EQ(ui.text("oh_begin"), "Met vriendelijke groeten");
    ui.type("<PgDown>");
}

TEST_F(DocumentForms, TheQuotesShortcutMenuOpensTheLettersAndTakesNothing)
{
    ui.forms().add("offerte_print", [](Context& user) {
        return std::make_unique<KivForm>(user, FormOptions{.status = FormStatus::Browse});
    });
    // Letter 000040 supplies the closing text of a new quote. There is no 000020 here, so the
    // opening text starts out empty.
    for (const auto& [code, text] : {std::pair{"000040", "Tot ziens"}, {"000060", "Nog iets"}})
        ctx.db.insert(
            db::Row(f_brief::table).set(f_brief::br_cod, code).set(f_brief::br_oms, code).set(f_brief::br_brief, text));
    ui.open("offerte");
    ui.type("<F5><Enter>");
    ASSERT_EQ(form().editor().status(), RecordStatus::Edit);
    // The menu is opened for the window as a whole and not from a text field, so "Overnemen" has
    // no field to write to.
    ui.run([this] { form().shortcut(); });
    EXPECT_EQ(ui.menu(), QStringList({"Overnemen Brief"}));
    ui.choose("Overnemen Brief");
    ASSERT_EQ(ui.activeName(), "brieven");
    ASSERT_EQ(ui.text("br_oms"), "000040");
    ui.click("Overnemen");
    EXPECT_EQ(ui.activeName(), "offerte");
    EXPECT_EQ(form().record()[f_ofhpx::oh_begin], "") << "the letter's text is not taken";
    // This text was there from the moment the quote was made, from letter 000040; the menu has not
    // changed it.
    EXPECT_EQ(form().record()[f_ofhpx::oh_slot], "Tot ziens");
}

} // namespace
} // namespace orbelin::test
