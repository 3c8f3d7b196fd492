#include "messaging/forms/register_forms.h"
#include "messaging/smtp_sink.h"
#include "platform/report/forms/preview_window.h"
#include "platform/report/printers.h"
#include "printing/document_print_fixture.h"
#include "printing/forms/document_print_dialogs.h"
#include "printing/forms/register_forms.h"
#include "schema/f_usset.h"
#include "schema/nrpx.h"
#include "support/forms/form_test.h"
#include "ui/modal.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

class DocumentPrintDialogsTest : public FormTest, public SampleDocuments {
protected:
    DocumentPrintDialogsTest() : SampleDocuments(ctx)
    {
        ctx.sysvar.pdfprinter_map = printerFolder.path();
        registerPrintingForms(ui.forms());
        registerMessagingForms(ui.forms());
        // Every dialog starts on this PC's printer for its code: the folder printer.
        for (const char* code : {"ORD", "MAG", "LVB", "RET", "OFT"})
            ctx.db.insert(db::Row(f_usset::table)
                              .set(f_usset::uss_user, ctx.appl.machine)
                              .set(f_usset::uss_code, code)
                              .set(f_usset::uss_set1, report::Printers::folderPrinter)
                              .set(f_usset::uss_copies, 1));
    }

    QStringList printed() const { return QDir(printerFolder.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name); }

    QString mark(const db::Tag& tag, const QString& number, const db::TextField& field)
    {
        return ctx.db.lookup(tag, {number}, field);
    }

    QTemporaryDir printerFolder;
};

TEST_F(DocumentPrintDialogsTest, AnOrderRangePrintsWhatExistsAndMarksWhatThePrinterTook)
{
    addOrder(3, {{.group = "KB", .article = "XVB3G25", .text = "Kabel", .quantity = 5, .price = 2}});
    addOrder(5, {{.text = "Werk", .quantity = 1, .price = 50}});
    ui.openModal("prtord", {number(3)});
    auto& dialog = ui.form<OrderPrintDialog>();
    EXPECT_EQ(dialog.sel_van, number(3));
    EXPECT_EQ(dialog.sel_tot, number(3));
    ui.screenshot("order_print_dialog");
    // The boxes of the range bear the names under which the layout reads it, and fill a number with zeros.
    ui.fill("sel_totfak", "9");
    EXPECT_EQ(dialog.sel_tot, number(9));
    dialog.chooseOutput(1);
    ui.click("Command1");
    EXPECT_EQ(printed().size(), 2);
    EXPECT_EQ(mark(f_hopx::tag::code, number(3), f_hopx::ho_afd), "*");
    EXPECT_EQ(mark(f_hopx::tag::code, number(5), f_hopx::ho_afd), "*");
    EXPECT_EQ(ctx.db.lookup(f_hopx::tag::code, {number(5)}, f_hopx::ho_omr), 1);

    // A range without orders prints nothing and leaves the dialog open; a range whose end lies before its start
    // prints its first order only.
    ui.openModal("prtord", {number(6)});
    ui.click("Command1");
    EXPECT_EQ(ui.activeName(), "prtord");
    ui.form<OrderPrintDialog>().sel_van = number(5);
    ui.form<OrderPrintDialog>().sel_tot = number(1);
    ui.click("Command1");
    EXPECT_EQ(printed().size(), 3);
}

TEST_F(DocumentPrintDialogsTest, APrintThatFailsOrGoesToTheScreenLeavesTheDocumentUnmarked)
{
    addOrder(1, {{.text = "Werk", .quantity = 1, .price = 50}});
    db::Row printer = *ctx.db.find(f_usset::tag::code, {ctx.appl.machine, "ORD"});
    ctx.db.save(printer.set(f_usset::uss_set1, "Verdwenen printer"));
    ui.openModal("prtord", {number(1), true});
    EXPECT_THAT(ui.answer().toStdString(), testing::HasSubstr("Verdwenen printer"));
    EXPECT_EQ(mark(f_hopx::tag::code, number(1), f_hopx::ho_afd), "") << "no printer took it";

    addNote(2, {{.text = "Werk", .quantity = 1, .price = 50}});
    ui.openModal("prtlvb", {number(2)});
    ui.form<DeliveryNotePrintDialog>().chooseOutput(2);
    ui.click("Command1");
    auto* window = dynamic_cast<report::PreviewWindow*>(topModal());
    ASSERT_NE(window, nullptr);
    ui.run([window] { window->close(); });
    EXPECT_EQ(mark(f_hlpx::tag::code, number(2), f_hlpx::hl_afd), "");
    EXPECT_EQ(ctx.db.lookup(f_hlpx::tag::code, {number(2)}, f_hlpx::hl_omr), 1) << "stored whatever the output";
}

TEST_F(DocumentPrintDialogsTest, ADeliveryNoteOpensWithItsCustomersChoicesAndStoresItsPostage)
{
    db::Row customer = *ctx.db.find(klpx::tag::code, {"K1"});
    ctx.db.save(customer.set(klpx::kl_vznpr, "B").set(klpx::kl_form, true));
    ctx.ms.ms_portord2 = 100;
    ctx.ms.ms_portmin2 = 7.5_d;
    addNote(4, {{.text = "Werk", .quantity = 1, .price = 50}}, [](db::Row& h) { h.set(f_hlpx::hl_transkost, true); });
    ui.openModal("prtlvb", {number(4)});
    auto& dialog = ui.form<DeliveryNotePrintDialog>();
    EXPECT_TRUE(dialog.choices.prices);
    EXPECT_TRUE(dialog.choices.totals);
    EXPECT_TRUE(dialog.choices.formula);
    ui.screenshot("note_print_dialog");
    dialog.chooseOutput(1);
    ui.click("Command1");
    EXPECT_EQ(printed().size(), 1);
    EXPECT_EQ(mark(f_hlpx::tag::code, number(4), f_hlpx::hl_afd), "*");
    EXPECT_EQ(ctx.db.lookup(f_hlpx::tag::code, {number(4)}, f_hlpx::hl_port), 7.5_d);
}

TEST_F(DocumentPrintDialogsTest, ADirectDeliveryPrintsOnThisPcsListPrinter)
{
    addOrder(1, {{.text = "Kabel", .quantity = 5, .price = 2}});
    db::Row line = *ctx.db.first(db::Query(f_dopx::table));
    ctx.db.save(line.set(f_dopx::do_magnr, number(8)).set(f_dopx::do_nulev, 5));
    ctx.db.insert(db::Row(f_magpx::table)
                      .set(f_magpx::mg_code, number(8))
                      .set(f_magpx::mg_klt, "K1")
                      .set(f_magpx::mg_direct, true));
    db::Row own = *ctx.db.find(f_usset::tag::code, {ctx.appl.machine, "MAG"});
    ctx.db.save(own.set(f_usset::uss_set1, "Verdwenen printer"));
    ctx.db.insert(db::Row(f_usset::table)
                      .set(f_usset::uss_user, ctx.appl.machine)
                      .set(f_usset::uss_code, "LST")
                      .set(f_usset::uss_set1, report::Printers::folderPrinter));
    ui.openModal("prtmag", {number(8), true});
    EXPECT_EQ(printed().size(), 1);
    EXPECT_EQ(mark(f_magpx::tag::code, number(8), f_magpx::mg_afd), "*");
}

TEST_F(DocumentPrintDialogsTest, EveryOrderOfAMailedRangeGoesToItsOwnCustomerWithItsOwnSubject)
{
    SmtpSink sink(SmtpSink::Mode::Plain);
    ctx.sysvar.email_cdo_server = "127.0.0.1";
    ctx.sysvar.email_cdo_port = sink.port;
    ctx.sysvar.email_cdo_from = "verkoop@orbelin-proef.be";
    db::Row first = *ctx.db.find(klpx::tag::code, {"K1"});
    ctx.db.save(first.set(klpx::kl_email, "inkoop@peeters.be"));
    ctx.db.insert(db::Row(klpx::table)
                      .set(klpx::kl_cod, "K2")
                      .set(klpx::kl_nam, "Bouw Claes")
                      .set(klpx::kl_email, "info@claes.be"));
    ctx.db.insert(db::Row(nrpx::table)
                      .set(nrpx::nr_cod, "ORD")
                      .set(nrpx::nr_master, true)
                      .set(nrpx::nr_emailsubject, "Orderbevestiging [FakNr] uit [sel_vanfak]-[sel_totfak]"));
    addOrder(1, {{.text = "Werk", .quantity = 1, .price = 50}});
    addOrder(2, {{.text = "Kabel", .quantity = 2, .price = 5}}, [](db::Row& h) { h.set(f_hopx::ho_klt, "K2"); });
    ui.openModal("prtord", {number(1)});
    auto& dialog = ui.form<OrderPrintDialog>();
    dialog.sel_tot = number(2);
    dialog.chooseOutput(4);
    ui.click("Command1");
    const QStringList messages = sink.messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_THAT(messages[0].toStdString(),
                testing::HasSubstr("Subject: Orderbevestiging 00000001 uit 00000001-00000002"));
    EXPECT_THAT(messages[0].toStdString(), testing::HasSubstr("inkoop@peeters.be"));
    EXPECT_THAT(messages[1].toStdString(),
                testing::HasSubstr("Subject: Orderbevestiging 00000002 uit 00000001-00000002"));
    EXPECT_THAT(messages[1].toStdString(), testing::HasSubstr("info@claes.be"));
    EXPECT_EQ(mark(f_hopx::tag::code, number(1), f_hopx::ho_afd), "") << "mail is no print on paper";
}

TEST_F(DocumentPrintDialogsTest, AQuoteWithAnUnknownCurrencyIsNotPrinted)
{
    addQuote(1, {{.text = "Werk", .quantity = 1, .price = 50}}, [](db::Row& h) { h.set(f_ofhpx::oh_mnt, "USD"); });
    addQuote(2, {{.text = "Werk", .quantity = 1, .price = 50}});
    ui.openModal("offerte_print", {number(1)});
    ui.screenshot("quote_print_dialog");
    QStringList labels;
    for (const QLabel* label : topModal()->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_THAT(labels, testing::Contains(QString("Type afdruk")));
    ui.form<QuotePrintDialog>().chooseOutput(1);
    ui.click("Command1");
    EXPECT_EQ(ui.answer(), "Munt niet gevonden");
    EXPECT_EQ(ui.activeName(), "offerte_print");
    ui.form<QuotePrintDialog>().offerte = number(2);
    ui.click("Command1");
    EXPECT_EQ(printed().size(), 1);
}

} // namespace
} // namespace orbelin::test
