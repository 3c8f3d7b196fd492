/*
 * Opens the invoice history dialog prthist, checks how it fills and completes its selection
 * fields, and runs it into a PDF and a flat sheet. The fixture stores one invoice and one credit
 * note for the same customer, each with a single line. Most checks look at the dialog's fields or
 * at the message after a run; the flat sheet is converted to CSV by an outside program so that its
 * column names can be read.
 */
#include "dataentry/forms/key_input.h"
#include "platform/db/database.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/klpx.h"
#include "statistics/forms/invoice_history_print.h"
#include "statistics/forms/register_forms.h"
#include "support/data/outside_programs.h"
#include "support/forms/form_test.h"
#include "support/forms/printed_file.h"
#include "ui/form_registry.h"

#include <QFile>
#include <QTemporaryDir>

namespace orbelin::test {
namespace {

class InvoiceHistoryPrint : public FormTest {
protected:
    InvoiceHistoryPrint()
    {
        registerStatisticsForms(ui.forms());
        ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "000001").set(klpx::kl_nam, "Elektro Peeters"));
        for (const auto& [kind, number] :
             std::vector<std::pair<QString, QString>>{{"F", "00000010"}, {"K", "00000003"}}) {
            // The header and the line below carry the same kind and number, which ties them
            // together. The two documents differ in nothing else.
            ctx.db.insert(db::Row(f_fhhpx::table)
                              .set(f_fhhpx::fhh_doc, kind)
                              .set(f_fhhpx::fhh_nr, number)
                              .set(f_fhhpx::fhh_klt, "000001")
                              .set(f_fhhpx::fhh_dat, QDate(2026, 6, 1)));
            using namespace f_fhpx;
            ctx.db.insert(db::Row(f_fhpx::table)
                              .set(fh_dok, kind)
                              .set(fh_nrf, number)
                              .set(fh_det, "000020")
                              .set(fh_klt, "000001")
                              .set(fh_dat, QDate(2026, 6, 1))
                              .set(fh_gro, "KAB")
                              .set(fh_art, "XVB3G25")
                              .set(fh_oms, "Kabel XVB 3G2,5")
                              .set(fh_aan, 100)
                              .set(fh_ehc, "M")
                              .set(fh_bedbf, 1.25_d)
                              .set(fh_kor, 10));
        }
    }

    KivPrtHist& dialog() const { return ui.form<KivPrtHist>(); }

    /// What the dialog told when it was run into a PDF file.
    QString printInto(const QString& name) { return printToFile(ui, dialog(), folder.path(), name, "PDF").told; }

    QTemporaryDir folder;
};

TEST_F(InvoiceHistoryPrint, OpensOnTheCustomerItIsGivenAndTheLastYear)
{
    // The argument is a bare 1, and the dialog completes it to the six digits of a customer code.
    ui.open("prthist", {"1"});
    EXPECT_EQ(dialog().caption(), "Historiek facturen");
    EXPECT_EQ(dialog().sel_klt, "000001");
    // One year before the clock's day of 15 June 2026, so the documents of 1 June 2026 fall inside
    // the default selection.
    EXPECT_EQ(dialog().sel_dat, QDate(2025, 6, 15));
    EXPECT_EQ(dialog().sel_soort, "F");
    EXPECT_EQ(dialog().sel_selectie, 1);
    EXPECT_FALSE(ui.control<KeyInput>("sel_pj").dataButton()->isEnabled())
        << "the project's own form is not part of the program";
    ui.screenshot("prthist");

    EXPECT_EQ(printInto("history"), "Bestand aangemaakt : " + folder.filePath("history.pdf"));
    EXPECT_EQ(ui.activeName(), "prthist") << "it stays for the next selection";
}

// A print holds only the fields that its layout reads, but a flat sheet, which has no layout, holds them all.
TEST_F(InvoiceHistoryPrint, AFlatSheetHoldsEveryField)
{
    if (!installed("ssconvert"))
        GTEST_SKIP() << "ssconvert (gnumeric) is not installed to read the sheet";
    ui.open("prthist", {"1"});
    printToFile(ui, dialog(), folder.path(), "flat", "STANDAARD");
    // The sheet was written as flat.xls in the test's folder; ssconvert picks the CSV format from
    // the extension of the second name.
    const ProgramRun run = runProgram("ssconvert", {folder.filePath("flat.xls"), folder.filePath("flat.csv")});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    QFile csv(folder.filePath("flat.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The first row holds the field names. The line end is trimmed first, or it would stick to the
    // last name.
    const QList<QByteArray> heading = csv.readLine().trimmed().split(',');
    // The names come from several tables. The fixture adds no rows with mt or ar fields, so these
    // columns must be there even without a value.
    for (const char* name : {"fh_oms", "fh_evv", "fh_akp", "kl_nam", "kl_wpl", "mt_cod", "ar_fabcode", "fhh_pj"})
        EXPECT_TRUE(heading.contains(name)) << name;
}

TEST_F(InvoiceHistoryPrint, TheKindNamesTheNumberAndACreditNoteIsNoInvoice)
{
    ui.open("prthist", {QString()});
    EXPECT_EQ(dialog().sel_klt, "");
    ui.fill("sel_soort", "K");
    // The kind goes on to vwpdoc and changes the label beside the number. Going back to F at the
    // end must change the label back too.
    EXPECT_EQ(dialog().vwpdoc, "K");
    EXPECT_EQ(ui.text("lbl_nr"), "Kredietnota");
    // Document numbers are completed to eight digits, here to the number of the stored credit
    // note.
    ui.fill("sel_fak", "3");
    EXPECT_EQ(dialog().sel_fak, "00000003");
    // The credit note exists, yet with selection 2 the run must find nothing to print.
    dialog().sel_selectie = 2;
    EXPECT_EQ(printInto("nothing"), "Niets af te drukken");

    ui.fill("sel_soort", "F");
    EXPECT_EQ(ui.text("lbl_nr"), "Factuur");
}

} // namespace
} // namespace orbelin::test
