/*
 * Prints orders, price requests and the list of open orders through their dialogs and checks what
 * this leaves behind: PDFs in a temporary folder, mails in a local sink, and the mark and date on
 * the record. A mark is set only when a printer took the document, while an order's date is also
 * written for the screen, for mail and for a printer that fails. SampleOrders writes the orders
 * and requests into the context of FormTest, and setPrinter decides which printer a kind of
 * document gets. The last test reads the samples that the layout editor shows.
 */
#include "purchasing/forms/purchasing_print_dialogs.h"

#include "core/translation.h"
#include "messaging/forms/register_forms.h"
#include "messaging/smtp_sink.h"
#include "platform/report/forms/preview_window.h"
#include "platform/report/printers.h"
#include "platform/values/clock.h"
#include "printing/forms/register_forms.h"
#include "printing/layout_sample.h"
#include "purchasing/forms/register_forms.h"
#include "purchasing/sample_orders.h"
#include "schema/f_usset.h"
#include "schema/nrpx.h"
#include "support/forms/form_test.h"
#include "ui/modal.h"

#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

using namespace f_bshpx;

class PurchasingPrintDialogsTest : public FormTest, public SampleOrders {
protected:
    // SampleOrders works on the ctx of FormTest, so FormTest has to come first in the list of
    // bases.
    PurchasingPrintDialogsTest() : SampleOrders(ctx)
    {
        ctx.sysvar.pdfprinter_map = printerFolder.path();
        registerPrintingForms(ui.forms());
        registerPurchasingForms(ui.forms());
        registerMessagingForms(ui.forms());
        // PAV gets no printer here, so a price request falls back on that of LST until a test
        // gives it one.
        for (const char* code : {"BST", "LST"})
            setPrinter(code, report::Printers::folderPrinter);
    }

    // Can be called again in the middle of a test: a row that exists for this machine and code is
    // changed and otherwise a new one is made, so a code does not get a second setting.
    void setPrinter(const QString& code, const QString& printer)
    {
        using namespace f_usset;
        db::Row row = ctx.db.find(f_usset::tag::code, {ctx.appl.machine, code})
                          .value_or(db::Row(f_usset::table).set(uss_user, ctx.appl.machine).set(uss_code, code));
        row.set(uss_set1, printer).set(uss_copies, 1);
        ctx.db.save(row);
    }

    QStringList printed() const { return QDir(printerFolder.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name); }

    // Each call looks the order up again, so the value is the one in the table after a print: *
    // when a printer took the order, empty otherwise.
    QString orderMark(int n) { return ctx.db.lookup(f_bshpx::tag::bhnr, {number(n)}, bh_afd); }
    QDate printDate(int n) { return ctx.db.lookup(f_bshpx::tag::bhnr, {number(n)}, bh_dat); }
    QString requestMark(int n) { return ctx.db.lookup(f_pahpx::tag::code, {number(n)}, f_pahpx::ah_afd); }

    void closePreview()
    {
        // The cast gives null when the top window is not a preview. The ASSERT then leaves this
        // helper before the pointer is used, but the calling test goes on.
        auto* window = dynamic_cast<report::PreviewWindow*>(topModal());
        ASSERT_NE(window, nullptr);
        ui.run([window] { window->close(); });
    }

    QTemporaryDir printerFolder;
};

TEST_F(PurchasingPrintDialogsTest, ARangePrintsTheOrdersThatExistMarksThemAndSaysOnceThatANumberIsMissing)
{
    addOrder(1, "L1", {{.article = "XVB3G25", .text = "Kabel XVB 3G2,5", .quantity = 100, .price = 1.25_d}});
    // There is no order 2, so the range 1 to 3 has a gap. Order 3 has no lines and prints all the
    // same.
    addOrder(3, "L2", {});
    ui.openModal("bestel_print", {number(1)});
    auto& dialog = ui.form<PurchaseOrderPrintDialog>();
    EXPECT_EQ(dialog.sel_van, number(1));
    EXPECT_EQ(dialog.sel_tot, number(1));
    EXPECT_EQ(dialog.AfdDat, ctx.clock.today());
    ui.screenshot("purchase_order_print_dialog");
    // Widened after opening, because the dialog starts with both ends on the number it was given.
    dialog.sel_tot = number(3);
    dialog.AfdDat = QDate(2026, 6, 20);
    dialog.chooseOutput(1);
    ui.click("Command1");
    // The message is for order 2. It does not stop the range: orders 1 and 3 both come out.
    EXPECT_EQ(ui.answer(), translated(ctx, "_SYSTEEM.NODATA"));
    EXPECT_EQ(ui.box(), "") << "said once";
    EXPECT_EQ(printed().size(), 2);
    for (int n : {1, 3}) {
        EXPECT_EQ(orderMark(n), "*") << n;
        EXPECT_EQ(printDate(n), QDate(2026, 6, 20)) << n;
    }

    // A range whose end lies before its start prints its first order only; a printed order proposes its print date.
    ui.openModal("bestel_print", {number(5)});
    // Order 5 is added only after the dialog has opened on its number; the dates checked below
    // come from filling the box again.
    addOrder(5, "L1", {{.text = "Vrije lijn", .quantity = 1}});
    ui.form<PurchaseOrderPrintDialog>().sel_tot = number(3);
    // Filling the box makes the dialog look up the order and propose its date. Order 3 was printed
    // above with 20 June 2026.
    ui.fill("sel_vanbst", number(3));
    EXPECT_EQ(ui.form<PurchaseOrderPrintDialog>().AfdDat, QDate(2026, 6, 20));
    ui.fill("sel_vanbst", number(5));
    EXPECT_EQ(ui.form<PurchaseOrderPrintDialog>().AfdDat, ctx.clock.today()) << "never printed";
    ui.click("Command1");
    // Two PDFs from before and one now, as the range 5 to 3 gives order 5 alone. No output was
    // chosen, so the dialog's own setting reached the folder printer.
    EXPECT_EQ(printed().size(), 3);
    EXPECT_EQ(orderMark(5), "*");
}

TEST_F(PurchasingPrintDialogsTest, TheScreenAndAPrinterThatFailsWriteTheDateAndNoMark)
{
    addOrder(1, "L1", {{.article = "XVB3G25", .text = "Kabel", .quantity = 10}});
    ui.openModal("bestel_print", {number(1)});
    // Output 2 is the preview, which closePreview expects to find on top.
    ui.form<PurchaseOrderPrintDialog>().chooseOutput(2);
    ui.click("Command1");
    closePreview();
    EXPECT_EQ(orderMark(1), "");
    EXPECT_EQ(printDate(1), ctx.clock.today());

    setPrinter("BST", "Verdwenen printer");
    // A day later, the date written by the failing print differs from the one the preview left. On
    // the same day the last date check would pass on the old value.
    ctx.clock.advanceDays(1);
    // The second argument starts the print at once, so the button is not clicked.
    ui.openModal("bestel_print", {number(1), true});
    EXPECT_THAT(ui.answer().toStdString(), testing::HasSubstr("Verdwenen printer"));
    EXPECT_EQ(orderMark(1), "") << "no printer took it";
    EXPECT_EQ(printDate(1), ctx.clock.today());
    EXPECT_TRUE(printed().isEmpty());
}

TEST_F(PurchasingPrintDialogsTest, TheOpenOrderListPrintsWhatIsOpenAndSaysWhenNothingIs)
{
    // With 4 of 10 received, 6 are still open. The callback sets the order's date on the header,
    // since the filter on days goes by the age of the order.
    addOrder(1, "L1", {{.article = "XVB3G25", .text = "Kabel", .quantity = 10, .received = 4}},
             [](db::Row& h) { h.set(bh_datc, QDate(2026, 5, 16)); });
    ui.openModal("bestel_open_print");
    auto& dialog = ui.form<OpenOrdersPrintDialog>();
    EXPECT_EQ(dialog.SEL_SOORT, 1);
    ui.screenshot("open_orders_print_dialog");
    // 31 days leaves this order out and 30 lets it in, so the two prints together fix the limit to
    // the day.
    dialog.sel_aantdagen = 31;
    dialog.chooseOutput(1);
    ui.click("Command1");
    EXPECT_EQ(ui.answer(), translated(ctx, "_SYSTEEM.NODATA"));
    EXPECT_TRUE(printed().isEmpty());
    ui.openModal("bestel_open_print");
    ui.form<OpenOrdersPrintDialog>().sel_aantdagen = 30;
    ui.form<OpenOrdersPrintDialog>().chooseOutput(1);
    ui.click("Command1");
    EXPECT_EQ(printed().size(), 1);
    EXPECT_EQ(ctx.db.lookup(f_bshpx::tag::bhnr, {number(1)}, bh_afd), "") << "the list writes nothing";
}

TEST_F(PurchasingPrintDialogsTest, APriceRequestIsMarkedOnlyWhenItsPrinterTookIt)
{
    addSupplierReference("L1", "XVB3G25", "ZK-3G25");
    addRequest(1, "L1", {{"XVB3G25", "Kabel XVB 3G2,5", 2.5_d}});
    addRequest(2, "L2", {});

    // Without a printer of its own the request takes that of the lists.
    ui.openModal("prtpav", {number(1)});
    auto& dialog = ui.form<PriceRequestPrintDialog>();
    EXPECT_EQ(dialog.SEL_NR, number(1));
    EXPECT_EQ(dialog.settings().bestandscode, "LST");
    ui.screenshot("price_request_print_dialog");
    dialog.chooseOutput(2);
    ui.click("Command1");
    closePreview();
    // Unlike an order, a price request is checked for its mark only; the preview must leave that
    // empty.
    EXPECT_EQ(requestMark(1), "");

    // From here the request has a setting of its own and no longer falls back on LST. The printer
    // it names cannot be found, so the message must mention it.
    setPrinter("PAV", "Verdwenen printer");
    ui.openModal("prtpav", {number(1), true});
    EXPECT_THAT(ui.answer().toStdString(), testing::HasSubstr("Verdwenen printer"));
    EXPECT_EQ(requestMark(1), "");

    setPrinter("PAV", report::Printers::folderPrinter);
    // The same print with a printer that works. Now the mark appears, so its absence above was due
    // to the failure.
    ui.openModal("prtpav", {number(1), true});
    EXPECT_EQ(printed().size(), 1);
    EXPECT_EQ(requestMark(1), "*");

    // A request without lines prints nothing and stays unmarked.
    ui.openModal("prtpav", {number(2)});
    ui.form<PriceRequestPrintDialog>().chooseOutput(1);
    ui.click("Command1");
    // An order prints without lines, a price request does not: it reports that there is no data,
    // and the count of PDFs stays at 1.
    EXPECT_EQ(ui.answer(), translated(ctx, "_SYSTEEM.NODATA"));
    EXPECT_EQ(requestMark(2), "");
    EXPECT_EQ(printed().size(), 1);
}

TEST_F(PurchasingPrintDialogsTest, EveryOrderOfAMailedRangeAndARequestGoToTheirOwnSupplier)
{
    // The mail settings below take their port from the sink, so it has to exist first, and it must
    // live until its messages are read.
    SmtpSink sink(SmtpSink::Mode::Plain);
    ctx.sysvar.email_cdo_server = "127.0.0.1";
    ctx.sysvar.email_cdo_port = sink.port;
    ctx.sysvar.email_cdo_from = "aankoop@orbelin-proef.be";
    for (const auto& [code, address] : {std::pair{"L1", "order@zwart.be"}, {"L2", "verkoop@alfa.be"}}) {
        db::Row supplier = *ctx.db.find(lvpx::tag::lvcod, {code});
        ctx.db.save(supplier.set(lvpx::lv_email, address));
    }
    // The field name in brackets is filled in for each order, so one text gives every mail its own
    // subject.
    ctx.db.insert(db::Row(nrpx::table)
                      .set(nrpx::nr_cod, "BST")
                      .set(nrpx::nr_master, true)
                      .set(nrpx::nr_emailsubject, "Bestelling [bh_nr]"));
    addOrder(1, "L1", {{.article = "XVB3G25", .text = "Kabel", .quantity = 10}});
    addOrder(2, "L2", {{.article = "XVB3G2", .text = "Kabel", .quantity = 5}});
    ui.openModal("bestel_print", {number(1)});
    auto& dialog = ui.form<PurchaseOrderPrintDialog>();
    dialog.sel_tot = number(2);
    // Output 4 is mail. The range goes out as one message per order, each to the address of that
    // order's supplier.
    dialog.chooseOutput(4);
    ui.click("Command1");
    // Without a printer of its own, a price request takes the texts of the lists.
    ctx.db.insert(db::Row(nrpx::table)
                      .set(nrpx::nr_cod, "LST")
                      .set(nrpx::nr_master, true)
                      .set(nrpx::nr_emailsubject, "Prijsaanvraag [SEL_NR]"));
    // SEL_NR in the subject is a member of the dialog, so the text can draw on the dialog's values
    // too.
    addRequest(3, "L2", {{"XVB3G25", "Kabel", 5}});
    ui.openModal("prtpav", {number(3)});
    ui.form<PriceRequestPrintDialog>().chooseOutput(4);
    ui.click("Command1");

    const QStringList messages = sink.messages();
    // The messages stand in the order of sending: the range by number, then the request. The
    // ASSERT keeps the three indexes below within the list.
    ASSERT_EQ(messages.size(), 3);
    EXPECT_THAT(messages[0].toStdString(), testing::HasSubstr("order@zwart.be"));
    EXPECT_THAT(messages[0].toStdString(), testing::HasSubstr("Subject: Bestelling 00000001"));
    EXPECT_THAT(messages[1].toStdString(), testing::HasSubstr("verkoop@alfa.be"));
    EXPECT_THAT(messages[1].toStdString(), testing::HasSubstr("Subject: Bestelling 00000002"));
    EXPECT_THAT(messages[2].toStdString(), testing::HasSubstr("verkoop@alfa.be"));
    EXPECT_THAT(messages[2].toStdString(), testing::HasSubstr("Subject: Prijsaanvraag 00000003"));
    EXPECT_EQ(orderMark(1), "") << "mail is no print on paper";
    // Mail writes the order's date as the preview does, although the mark stays empty.
    EXPECT_EQ(printDate(2), ctx.clock.today());
    EXPECT_EQ(requestMark(3), "");
}

} // namespace
} // namespace orbelin::test

namespace orbelin::test {
namespace {

/// The first value of each row of a sample, in the column named.
QStringList columnOf(const report::Data& sample, const QString& name)
{
    const auto& columns = sample.rows.columns();
    // Turns the name into a position. Upper and lower case must match, and a name that is not
    // found gives the position after the last column, so callers have to pass a name that the
    // sample has.
    const auto at = std::ranges::find(columns, name, &report::Column::name) - columns.begin();
    QStringList values;
    report::Values row;
    // What read returns is called once per row: it fills row and gives false when there are no
    // more, so an empty sample yields an empty list.
    for (auto next = sample.rows.read(); next(row);)
        values << row.at(size_t(at)).toString().trimmed();
    return values;
}

TEST_F(PurchasingPrintDialogsTest, TheLayoutEditorShowsTheLatestOrderAndRequestOrAnEmptyOne)
{
    // Makes the purchasing samples available by layout name; without this call layoutSample would
    // have no source for them in this test.
    printing::addLayoutSamples(ctx, purchasingLayoutSample);
    // Before there is any, the page without lines.
    EXPECT_TRUE(printing::layoutSample(ctx, "bestel").rows.isEmpty() ||
                columnOf(printing::layoutSample(ctx, "bestel"), "bd_art") == QStringList{""});
    // For a request the sample simply has no rows as long as none is stored.
    EXPECT_TRUE(printing::layoutSample(ctx, "prijsav").rows.isEmpty());

    // Two of each with different articles, so the latest can be told from the first: the samples
    // must show number 2 and VOBST25.
    addOrder(1, "L1", {{.article = "XVB3G25", .text = "Kabel XVB 3G2,5", .quantity = 100, .price = 1.25_d}});
    addOrder(2, "L2", {{.article = "VOBST25", .text = "Draad VOB 2,5", .quantity = 5, .price = 0.3_d}});
    addRequest(1, "L1", {{"XVB3G25", "Kabel XVB 3G2,5", 2.5_d}});
    addRequest(2, "L2", {{"VOBST25", "Draad VOB 2,5", 4}});

    // Asked for in capitals here and in small letters above; both find the same layout.
    const report::Data order = printing::layoutSample(ctx, "BESTEL");
    EXPECT_EQ(order.values.value("bestelnr").toString(), number(2));
    EXPECT_EQ(columnOf(order, "bd_art"), QStringList{"VOBST25"});
    const report::Data request = printing::layoutSample(ctx, "prijsav");
    EXPECT_EQ(request.values.value("sel_nr").toString(), number(2));
    EXPECT_EQ(columnOf(request, "PR_ART"), QStringList{"VOBST25"});
    // Another subsystem's layout is left to the prints.
    EXPECT_TRUE(printing::layoutSample(ctx, "opbst").rows.isEmpty());
}

} // namespace
} // namespace orbelin::test
