/*
 * Tests the invoice print dialog and the reprint dialog by what leaves them: PDF files in a
 * temporary printer folder, mails caught by a local SMTP sink, and the printed mark in the
 * database. The fixture stores a Dutch and a French customer with one invoice each, so language,
 * address and subject can be told apart. Most tests go through printRange, which fills both
 * numbers, chooses an output and clicks, and then read the mark back from the database. That mark
 * is the main rule checked here: paper sets it, while mail and a failed print leave it empty.
 */
#include "core/mail_headers.h"
#include "messaging/forms/register_forms.h"
#include "messaging/smtp_sink.h"
#include "platform/db/database.h"
#include "printing/forms/print_dialog.h"
#include "printing/forms/register_forms.h"
#include "schema/f_dfpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_hfpx.h"
#include "schema/klpx.h"
#include "schema/nrpx.h"
#include "support/forms/form_test.h"

#include <QDir>
#include <QTemporaryDir>

namespace orbelin::test {
namespace {

class InvoicePrintFormTest : public FormTest {
protected:
    InvoicePrintFormTest()
    {
        ctx.sysvar.pdfprinter_map = printerFolder.path();
        registerPrintingForms(ui.forms());
        registerMessagingForms(ui.forms());
        // The customers must be stored first: addInvoice reads the name and the language from the
        // customer, so the invoices of K2 are French.
        addCustomer("K1", "Elektro Peeters", "boekhouding@peeters.be", "N");
        addCustomer("K2", "Électricité Dubois", "compta@dubois.be", "F");
        addInvoice("F", "00000041", "K1", 100);
        addInvoice("F", "00000043", "K2", 250);
        // The names in brackets are filled in for each document: the first subject becomes
        // "Factuur 00000041 voor Elektro Peeters" for invoice 41. The French subject has a field
        // of its own.
        ctx.db.insert(db::Row(nrpx::table)
                          .set(nrpx::nr_cod, "FAK")
                          .set(nrpx::nr_master, true)
                          .set(nrpx::nr_emailsubject, "Factuur [FakNr] voor [hf_naam]")
                          .set(nrpx::nr_emailsubject_fr, "Facture [FakNr] pour [hf_naam]")
                          .set(nrpx::nr_emailbody, "Bijgaand uw factuur."));
    }

    void addCustomer(const QString& code, const QString& name, const QString& mail, const QString& language)
    {
        using namespace klpx;
        ctx.db.insert(db::Row(klpx::table)
                          .set(kl_cod, code)
                          .set(kl_nam, name)
                          .set(kl_email, mail)
                          .set(kl_t, language)
                          .set(kl_lnd, model::belgium));
    }

    void addInvoice(const QString& kind, const QString& number, const QString& customer, Decimal price)
    {
        using namespace f_hfpx;
        ctx.db.insert(db::Row(f_hfpx::table)
                          .set(hf_doc, kind)
                          .set(hf_nr, number)
                          .set(hf_klt, customer)
                          .set(hf_naam, ctx.db.lookup(klpx::tag::code, {customer}, klpx::kl_nam))
                          .set(hf_dat, QDate(2026, 6, 10))
                          .set(hf_mnt, model::euro)
                          .set(hf_stbtw, "3")
                          .set(hf_taal, ctx.db.lookup(klpx::tag::code, {customer}, klpx::kl_t)));
        // A price of zero leaves the header without lines, which gives an invoice that exists but
        // has nothing to print.
        if (price.isZero())
            return;
        using namespace f_dfpx;
        ctx.db.insert(db::Row(f_dfpx::table)
                          .set(df_doc, kind)
                          .set(df_nr, number)
                          .set(df_rnr, "000020")
                          .set(df_det, "000020")
                          .set(df_oms, "Installatiewerken")
                          .set(df_aant, 1)
                          .set(df_vkp, price)
                          .set(df_btw, "3"));
    }

    QString mark(const QString& kind, const QString& number)
    {
        // The row is read from the database on each call, so the mark is the stored one. The key
        // is kind and number together, and the document must exist, since the result is used
        // unchecked.
        return ctx.db.find(f_hfpx::tag::code, {kind, number}).value()[f_hfpx::hf_afd];
    }

    /// Opens the dialog on a range and prints it to the chosen output.
    void printRange(const QString& from, const QString& to, printing::Output output, FormArguments arguments = {})
    {
        ui.openModal("prtfak", std::move(arguments));
        // The numbers are typed after the dialog has opened, so they replace whatever the
        // arguments put there.
        ui.fill("Kivkeyinput1", from);
        ui.fill("Kivkeyinput2", to);
        ui.form<PrintDialog>().chooseOutput(int(output));
        ui.click("Command1");
    }

    QStringList printed() const { return QDir(printerFolder.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name); }

    QTemporaryDir printerFolder;
};

TEST_F(InvoicePrintFormTest, MailingARangeSendsEachCustomerHisOwnDocumentAndSubject)
{
    // The sink is made first because its port is needed in the settings below.
    SmtpSink sink(SmtpSink::Mode::Plain);
    ctx.sysvar.email_cdo_server = "127.0.0.1";
    ctx.sysvar.email_cdo_port = sink.port;
    ctx.sysvar.email_cdo_from = "verkoop@orbelin-proef.be";
    printRange("41", "43", printing::Output::Email);
    const QStringList messages = sink.messages();
    ASSERT_EQ(messages.size(), 2) << "number 42 does not exist";
    EXPECT_THAT(messages[0].toStdString(), testing::HasSubstr("Subject: Factuur 00000041 voor Elektro Peeters"));
    EXPECT_THAT(messages[0].toStdString(), testing::HasSubstr("boekhouding@peeters.be"));
    // A subject with É is not plain ASCII and travels encoded in the header, so it is decoded
    // before it is compared. The Dutch subject above can be found in the raw message.
    EXPECT_EQ(readMailHeaders(messages[1].toUtf8()).subject, "Facture 00000043 pour Électricité Dubois")
        << "in the customer's language";
    EXPECT_THAT(messages[1].toStdString(), testing::HasSubstr("compta@dubois.be"));
    // The second mail must not carry anything of the first customer, whose name is part of his
    // mail address.
    EXPECT_THAT(messages[1].toStdString(), testing::Not(testing::HasSubstr("peeters")));
    EXPECT_EQ(mark("F", "00000041"), "") << "a mailed invoice is not printed";
}

TEST_F(InvoicePrintFormTest, PaperThatThePrinterTookMarksTheInvoicesAndThePreviewDoesNot)
{
    addInvoice("F", "00000044", "K1", 0);
    printRange("43", "41", printing::Output::Printer);
    // The dialog for a range of documents prints nothing when the numbers are reversed; this one
    // prints 43 and leaves 41 alone, as the marks below show.
    EXPECT_EQ(printed().size(), 1) << "a to-number below the from-number prints the from-number alone";
    EXPECT_EQ(mark("F", "00000043"), "*");
    EXPECT_EQ(mark("F", "00000041"), "");

    printRange("44", "44", printing::Output::Printer);
    EXPECT_EQ(ui.answer(), "Niets af te drukken");
    EXPECT_EQ(mark("F", "00000044"), "*") << "an invoice without lines has nothing to print, and is done";

    // A printer that does not take the job leaves the invoice unprinted.
    QFile blocked(QDir(printerFolder.path()).filePath("blok"));
    ASSERT_TRUE(blocked.open(QIODevice::WriteOnly));
    // The printer folder now lies below a plain file, so it cannot be made or written to, whatever
    // rights the test runs with.
    ctx.sysvar.pdfprinter_map = blocked.fileName() + "/weg";
    printRange("41", "41", printing::Output::Printer);
    // The message is taken away without a check of its text; what counts is that 41, not printed
    // before, still has no mark.
    ui.answer();
    EXPECT_EQ(mark("F", "00000041"), "");
}

TEST_F(InvoicePrintFormTest, TheFromNumbersCustomerChoosesTheFormulaAndTheCopies)
{
    db::Row customer = ctx.db.find(klpx::tag::code, {"K2"}).value();
    // The second customer now wants the formula and two copies. The first keeps his settings, so
    // changing the from-number switches between the two.
    ctx.db.save(customer.set(klpx::kl_form, true).set(klpx::kl_cop, 2));
    ui.openModal("prtfak");
    EXPECT_EQ(ui.value("formule"), Value(false));
    ui.fill("Kivkeyinput1", "43");
    // The box follows the from-number as soon as it is filled in, before anything is printed.
    EXPECT_EQ(ui.value("formule"), Value(true));
    ui.fill("Kivkeyinput1", "41");
    EXPECT_EQ(ui.value("formule"), Value(false)) << "the next from-number's customer wants none";
    ui.fill("Kivkeyinput1", "43");
    ui.fill("Kivkeyinput2", "43");
    ui.form<PrintDialog>().chooseOutput(int(printing::Output::Printer));
    ui.click("Command1");
    EXPECT_EQ(printed(), QStringList({"Factuur 00000043 (lade 1, kopie 1 van 2).pdf",
                                      "Factuur 00000043 (lade 1, kopie 2 van 2).pdf"}))
        << "the customer's two copies, each a run of its own while copies are not counted";
}

TEST_F(InvoicePrintFormTest, ACreditNoteHasItsOwnCaptionsAndPrintsAtOnceWhenAsked)
{
    // The credit note gets the number of an existing invoice, so only the kind keeps the two
    // apart.
    addInvoice("K", "00000041", "K1", 30);
    ui.openModal("prtfak", FormArguments::with(QString("K"), {"41"}));
    EXPECT_EQ(ui.form().caption(), "Afdrukken creditnota's");
    EXPECT_EQ(ui.text("Kivkeyinput1"), "00000041");
    ui.click("Command2");

    // The second value, true, prints while the dialog opens: no button is clicked before the mark
    // is checked.
    ui.openModal("prtfak", FormArguments::with(QString("K"), {"00000041", true}));
    EXPECT_EQ(mark("K", "00000041"), "*") << "printed at once on this PC's printer";
    EXPECT_EQ(mark("F", "00000041"), "") << "the invoice of the same number stays";
}

TEST_F(InvoicePrintFormTest, TheReprintAsksForNumbersAndMarksTheHistoryOnPaperOnly)
{
    using namespace f_fhhpx;
    // The reprint reads the history, so the header and its line go into tables of their own and
    // not into those that addInvoice fills.
    ctx.db.insert(db::Row(f_fhhpx::table)
                      .set(fhh_doc, "K")
                      .set(fhh_nr, "00000007")
                      .set(fhh_klt, "K1")
                      .set(fhh_dat, QDate(2026, 5, 4))
                      .set(fhh_mnt, model::euro));
    ctx.db.insert(db::Row(f_fhpx::table)
                      .set(f_fhpx::fh_dok, "K")
                      .set(f_fhpx::fh_nrf, "00000007")
                      .set(f_fhpx::fh_rnr, "000020")
                      .set(f_fhpx::fh_det, "000020")
                      .set(f_fhpx::fh_oms, "Retour kabel")
                      .set(f_fhpx::fh_aan, 1)
                      .set(f_fhpx::fh_evv, 30)
                      .set(f_fhpx::fh_btw, "3"));
    ui.openModal("prtherfk");
    EXPECT_EQ(ui.form().caption(), "Herafdrukken Facturen");
    ui.click("Command1");
    // Without numbers the dialog only shows this message and stays open; the steps below go on in
    // the same form.
    EXPECT_EQ(ui.answer(), "Gelieve eerst de nummers in te geven!");

    // The kind chosen here leads to the documents stored under "K". The caption speaks of
    // invoices, but the credit note is printed under its own name.
    ui.fill("soort", "Kredietnota");
    ui.fill("Kivkeyinput1", "7");
    EXPECT_EQ(ui.text("Kivkeyinput2"), "00000007") << "the to-number follows the from-number";
    ui.form<PrintDialog>().chooseOutput(int(printing::Output::Printer));
    ui.click("Command1");
    EXPECT_EQ(printed(), QStringList({"Kredietnota 00000007 (lade 1, 1x).pdf"}));
    // The mark is set on the header in the history, found by kind and the padded number.
    EXPECT_EQ(ctx.db.find(f_fhhpx::tag::faktuur, {"K", "00000007"}).value()[fhh_afd], "*");
}

} // namespace
} // namespace orbelin::test
