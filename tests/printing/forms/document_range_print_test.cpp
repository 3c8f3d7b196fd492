/*
 * Drives the document range print dialog as a user would and checks what reached the printer
 * folder, the work folder and the output folder, then tests the range output helpers on hand-made
 * rows. The dialog tests share one path: open the form by name, fill the numbers, click, take the
 * messages and list the files. A test that must stand in for the user or a failing printer opens a
 * subclass whose behaviour is set through static fields, which the fixture prepares before the
 * form exists. Invoices 41, 43 and 44 exist and 42 does not, so most expected counts follow from
 * that gap.
 */
#include "platform/files/table_file.h"
#include "platform/files/whole_file.h"
#include "platform/report/printers.h"
#include "printing/forms/invoice_range_print.h"
#include "printing/forms/register_forms.h"
#include "printing/printer_settings.h"
#include "printing/range_output.h"
#include "schema/f_dfpx.h"
#include "schema/f_hfpx.h"
#include "schema/klpx.h"
#include "support/data/outside_programs.h"
#include "support/data/workbook_reader.h"
#include "support/forms/form_test.h"
#include "ui/check_box.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <iostream>

#include <sys/stat.h>
#include <unistd.h>

namespace orbelin::test {
namespace {

/// The invoice range print with the user's work folder, the folder dialog and the preview of the test.
class ProefRangePrint : public InvoiceRangePrint {
public:
    explicit ProefRangePrint(Context& ctx) : InvoiceRangePrint(ctx) {}

    // These fields are static because the form is opened by its name, so a test has no object to
    // set beforehand. The fixture's constructor sets or clears the others, but not folderAnswer,
    // which keeps its value from test to test; a test that uses the folder button sets it first.
    static inline QString workFolder;
    static inline QString folderAnswer;
    static inline int previews = 0;
    /// The printer refuses the documents whose print is named with this; none when empty.
    static inline QString refusing;
    /// What the last run did, as the dialog knew it when it closed.
    static inline RunReport closedWith;

protected:
    // The report is copied here because the tests read it after the click on Command1, when the
    // dialog is no longer the active form.
    void closing() override { closedWith = lastRun(); }
    report::Printers printers() const override
    {
        // The empty text has to be handled first: every file name contains the empty string, so
        // the callback below would refuse every document.
        if (refusing.isEmpty())
            return InvoiceRangePrint::printers();
        // The folder printer, taking the job and then answering that it could not print it.
        return report::Printers(ctx.sysvar.pdfprinter_map, [](const QString& path) {
            // The number is part of the file name, so refusing "00000041" matches "Factuur
            // 00000041 (lade 1, 1x).pdf" and lets 43 through. Returning without an exception
            // leaves the file in the folder as a job that was taken.
            if (!QFileInfo(path).fileName().contains(refusing))
                return;
            // The file is there already when the callback runs. It goes before the exception is
            // thrown, so that printed() lists accepted jobs only.
            QFile::remove(path);
            throw std::runtime_error("papier vast");
        });
    }
    QString currentFolder() const override { return workFolder; }
    QString askFolder(const QString&) override { return folderAnswer; }
    report::Outcome preview(const report::Job& job) override
    {
        // No window opens, so a run over several documents goes on without a user, and the counter
        // tells how many documents came this way.
        ++previews;
        return report::countPages(job);
    }
};

class DocumentRangePrintTest : public FormTest {
protected:
    DocumentRangePrintTest()
    {
        // printed() lists this same folder, so each PDF the folder printer leaves behind counts as
        // a print.
        ctx.sysvar.pdfprinter_map = printerFolder.path();
        registerPrintingForms(ui.forms());
        // The subclass gets a name of its own beside the registered forms. Tests that need none of
        // its hooks open "kivdocprint" instead.
        ui.forms().add<ProefRangePrint>("proefdocprint");
        // Static fields outlive the fixture, so a refusal or a preview count of an earlier test
        // would otherwise carry over into the next one.
        ProefRangePrint::workFolder = workFolder.path();
        ProefRangePrint::previews = 0;
        ProefRangePrint::refusing.clear();
        ProefRangePrint::closedWith = {};
        // Customers come before invoices, because addInvoice looks up the customer's name to fill
        // the invoice header.
        addCustomer("K1", "Elektro Peeters");
        addCustomer("K2", "Installaties Wouters");
        addInvoice("00000041", "K1", 100);
        addInvoice("00000043", "K2", 250);
        addInvoice("00000044", "K1", 75);
        // Tray 1 and one copy for the file code FAK, saved for the current machine. This is where
        // "(lade 1, 1x)" in the expected file names comes from.
        printing::savePrinterConfiguration(ctx, "FAK", report::Printers::folderPrinter, 1, 1, {});
    }

    void addCustomer(const QString& code, const QString& name)
    {
        ctx.db.insert(db::Row(klpx::table)
                          .set(klpx::kl_cod, code)
                          .set(klpx::kl_nam, name)
                          .set(klpx::kl_t, "N")
                          .set(klpx::kl_lnd, model::belgium));
    }

    void addInvoice(const QString& number, const QString& customer, Decimal price)
    {
        using namespace f_hfpx;
        ctx.db.insert(db::Row(f_hfpx::table)
                          .set(hf_doc, "F")
                          .set(hf_nr, number)
                          .set(hf_klt, customer)
                          .set(hf_naam, ctx.db.lookup(klpx::tag::code, {customer}, klpx::kl_nam))
                          .set(hf_dat, QDate(2026, 6, 10))
                          .set(hf_mnt, model::euro)
                          .set(hf_stbtw, "3")
                          .set(hf_taal, "N"));
        using namespace f_dfpx;
        // Two lines at the same price give two print rows for each invoice. Invoices 41 and 43
        // together therefore make four rows, the first two at 100 and the last two at 250.
        for (const char* line : {"000010", "000020"})
            ctx.db.insert(db::Row(f_dfpx::table)
                              .set(df_doc, "F")
                              .set(df_nr, number)
                              .set(df_rnr, line)
                              .set(df_det, line)
                              .set(df_oms, "Installatiewerken")
                              .set(df_aant, 1)
                              .set(df_vkp, price)
                              .set(df_btw, "3"));
    }

    // Sorted by name, so a comparison with a fixed list does not depend on the order in which the
    // file system returns the files.
    QStringList printed() const { return QDir(printerFolder.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name); }
    KivDocPrint& dialog() { return ui.form<KivDocPrint>(); }
    void chooseOutput(int option)
    {
        // The options count from one: the first is the printer, 2 is the preview and 3 is the
        // file.
        ui.run([&] { ui.control<OptionGroup>("Kivoptiongroup1").choose(option); });
    }

    QTemporaryDir printerFolder;
    QTemporaryDir workFolder;
    QTemporaryDir outFolder;
};

// The dialog is opened four times in one test and the printer folder is not emptied in between, so
// the number of prints adds up from step to step.
TEST_F(DocumentRangePrintTest, ARangePrintsTheDocumentsThatExistAndSaysOnceThatNumbersAreMissing)
{
    // Opened with one number, both inputs hold it and OK prints that one document.
    ui.openModal("kivdocprint", FormArguments{"41"});
    EXPECT_EQ(ui.form().caption(), "Afdruk documenten");
    // The argument "41" comes back padded with zeros to eight digits, the form in which the
    // invoice numbers are stored.
    EXPECT_EQ(ui.text("vandoc"), "00000041");
    EXPECT_EQ(ui.text("totdoc"), "00000041");
    EXPECT_EQ(ui.text("vanoms").toUpper(), "ELEKTRO PEETERS");
    EXPECT_EQ(ui.text("Kivtext1"), report::Printers::folderPrinter) << "this PC's printer for the file code";
    ui.click("Command1");
    EXPECT_EQ(printed(), QStringList({"Factuur 00000041 (lade 1, 1x).pdf"}));
    EXPECT_NE(ui.activeName(), "kivdocprint") << "the dialog closes after the print";

    // Five numbers, three of them invoices: three prints and one message for the gaps.
    ui.openModal("kivdocprint");
    ui.fill("vandoc", "40");
    ui.fill("totdoc", "44");
    ui.click("Command1");
    // Both 40 and 42 are missing here. answer() takes the one message, so the empty box after it
    // shows that the second gap raised none.
    EXPECT_EQ(ui.answer(), "Niets af te drukken");
    EXPECT_EQ(ui.box(), "") << "missing numbers are said once";
    // One print from the first opening plus 41, 43 and 44 makes four. Invoice 41 is thus printed
    // twice, and its second print does not replace the first file.
    EXPECT_EQ(printed().size(), 4);
    EXPECT_TRUE(printed().contains("Factuur 00000043 (lade 1, 1x).pdf"));

    // A first number above the last prints nothing, and closes.
    ui.openModal("kivdocprint");
    ui.fill("vandoc", "44");
    ui.fill("totdoc", "41");
    ui.click("Command1");
    // A reversed range holds no numbers at all, so nothing is missing and no message comes. That
    // differs from the empty inputs below, where number zero is looked for and not found.
    EXPECT_EQ(ui.box(), "");
    EXPECT_EQ(printed().size(), 4);
    EXPECT_NE(ui.activeName(), "kivdocprint");

    // Without numbers the range is number zero alone, which is no invoice.
    ui.openModal("kivdocprint");
    ui.click("Command1");
    EXPECT_EQ(ui.answer(), "Niets af te drukken");
    EXPECT_EQ(printed().size(), 4);
}

TEST_F(DocumentRangePrintTest, TheListTakesEveryDocumentOnceAndDeleteTakesOneOut)
{
    ui.openModal("proefdocprint");
    ui.fill("vandoc", "41");
    ui.fill("totdoc", "43");
    ui.click("AddDocs");
    EXPECT_EQ(ui.text("vandoc"), "") << "the inputs are emptied for the next range";
    EXPECT_EQ(ui.focused(), "vandoc");
    ui.fill("vandoc", "43");
    ui.fill("totdoc", "44");
    ui.click("AddDocs");
    // The ranges 41 to 43 and 43 to 44 overlap at 43, which is listed once, and 42 is left out
    // because there is no such invoice.
    EXPECT_EQ(dialog().listed(), QStringList({"00000041", "00000043", "00000044"}));
    // The text of the list is its current row, with the columns joined by a bar. Invoice 41 is
    // current, so it is the one that Delete removes below.
    EXPECT_EQ(ui.text("docs"), "00000041|10.06.26|Elektro Peeters");
    ui.screenshot("document_range_print");

    // AddDocs puts the focus back on the first input, so the list is clicked before the key is
    // pressed.
    ui.click("docs");
    ui.press("Delete");
    EXPECT_EQ(dialog().listed(), QStringList({"00000043", "00000044"}));
    // The list is printed, not the numbers in the inputs.
    ui.fill("vandoc", "41");
    chooseOutput(2);
    ui.click("Command1");
    // Invoices 43 and 44 are previewed. 41 was taken out of the list, and typing it in the input
    // again does not bring it back.
    EXPECT_EQ(ProefRangePrint::previews, 2);
    EXPECT_TRUE(printed().isEmpty());
}

TEST_F(DocumentRangePrintTest, FileOutputWritesEveryDocumentOfTheRunIntoOneFile)
{
    QDir(workFolder.path()).mkpath(".");
    // A case holds the name typed, whether the file lands in the folder typed in filepath or in
    // the work folder, and the file name expected there. The table and the workbook follow
    // filepath; the text file goes to the work folder, and an empty name becomes "Output".
    struct Case {
        QString name;
        bool inPath;
        QString file;
    };
    for (const Case& c : {Case{"LIJST.DBF", true, "LIJST.DBF"}, Case{"LIJST.XLS", true, "LIJST.XLS"},
                          Case{"LIJST.TXT", false, "LIJST.TXT"}, Case{"", false, "Output"}}) {
        SCOPED_TRACE(c.name.toStdString());
        ui.openModal("proefdocprint");
        // The numbers are not added to the list. With an empty list the run takes the range from
        // the inputs.
        ui.fill("vandoc", "41");
        ui.fill("totdoc", "43");
        chooseOutput(3);
        ui.fill("prtfile", c.name);
        ui.fill("filepath", outFolder.path() + "/");
        ui.click("Command1");
        EXPECT_EQ(ui.answer(), "Niets af te drukken") << "42 is missing";
        const QString file = QDir(c.inPath ? outFolder.path() : workFolder.path()).filePath(c.file);
        ASSERT_TRUE(QFile::exists(file));
        if (c.name.endsWith("DBF")) {
            const TableFile table = TableFile::open(file);
            ASSERT_EQ(table.size(), 4) << "the print rows of both invoices";
            EXPECT_EQ(table.record(0).value(u"fk_doms").text(), "Installatiewerken");
            // Record 3 is the second line of invoice 43. The field name is cut to the ten letters
            // a table file allows, while the workbook below keeps all eleven of "fk_totprijs".
            EXPECT_EQ(table.record(3).value(u"fk_totprij").number(), 250);
        }
        if (c.name.endsWith("XLS")) {
            const std::vector<std::vector<QStringList>> sheets = readWorkbook(file);
            ASSERT_EQ(sheets.size(), 1u) << "one sheet for the run";
            ASSERT_EQ(sheets[0].size(), 5u) << "the column names and the print rows of both invoices";
            // The column is found by its name, so the test does not depend on the order of the
            // columns. indexOf gives -1 for a missing name, and the assertion below stops the test
            // before that is used as an index.
            const qsizetype total = sheets[0][0].indexOf("fk_totprijs");
            ASSERT_GE(total, 0) << sheets[0][0].join("|").toStdString();
            // Row 0 holds the names, so row 1 is the first line of invoice 41 and row 4 the last
            // line of invoice 43.
            EXPECT_EQ(sheets[0][1].at(total), "100");
            EXPECT_EQ(sheets[0][4].at(total), "250");
        }
        if (c.file == "Output" || c.name.endsWith("TXT")) {
            const QString text = QString::fromLatin1(readFile(file));
            // The form feed stands between pages and not after the last one: two pages give one.
            EXPECT_EQ(text.count('\f'), 1) << "two one-page invoices";
            EXPECT_THAT(text.toStdString(), testing::HasSubstr("00000043"));
            EXPECT_THAT(text.toStdString(), testing::HasSubstr("\r\n"));
        }
    }
}

// Each round refuses invoice 41 and lets 43 through, once with the message in Dutch, once in
// French and once with messages switched off. The result of the run must be the same in all three.
TEST_F(DocumentRangePrintTest, ADocumentThatThePrinterRefusesIsToldAndTheNextIsStillPrinted)
{
    ProefRangePrint::refusing = "00000041";
    struct Case {
        const char* taal;
        bool tell;
        QString told;
    };
    for (const Case& test : {Case{"N", true, "Probleem bij afdrukken : printer is niet beschikbaar."},
                             Case{"F", true, "Erreur : Imprimante pas dipsonible."}, Case{"N", false, {}}}) {
        SCOPED_TRACE(std::string(test.taal) + (test.tell ? " told" : " silent"));
        ctx.appl.taal = test.taal;
        ctx.appl.print_melding_tonen = test.tell;
        // The print of the round before is removed, so that the count of one below belongs to this
        // round.
        for (const QString& file : printed())
            QFile::remove(QDir(printerFolder.path()).filePath(file));
        ui.openModal("proefdocprint");
        ui.fill("vandoc", "41");
        ui.fill("totdoc", "43");
        ui.click("AddDocs");
        ASSERT_EQ(dialog().listed(), QStringList({"00000041", "00000043"}));
        ui.click("Command1");
        if (test.tell) {
            const QString told = ui.answer();
            // The message is the text in the program's language, then the printer's name on a new
            // line. The exception's own text must appear in it as well.
            EXPECT_TRUE(told.startsWith(test.told + "\n" + report::Printers::folderPrinter)) << told.toStdString();
            EXPECT_THAT(told.toStdString(), testing::HasSubstr("papier vast"));
        }
        // In the silent round no answer was taken, so here the empty box shows that no message
        // came at all.
        EXPECT_EQ(ui.box(), "") << "told once, for the one refused";
        ASSERT_EQ(printed().size(), 1) << "the run went on";
        EXPECT_TRUE(printed()[0].endsWith(" 00000043 (lade 1, 1x).pdf")) << printed()[0].toStdString();
        EXPECT_NE(ui.activeName(), "proefdocprint") << "the run went to its end";
        EXPECT_EQ(ProefRangePrint::closedWith.printed, QStringList({"00000043"}));
        EXPECT_EQ(ProefRangePrint::closedWith.refused, QStringList({"00000041"}));
        // One refused document makes the whole run failed, even though 43 was printed and even
        // when no message was shown.
        EXPECT_TRUE(ProefRangePrint::closedWith.failed) << "never a success";
    }
}

TEST_F(DocumentRangePrintTest, APrintThatCannotBeWrittenLeavesTheFileAsItWas)
{
    // A file with the wanted name already stands in the output folder. The path typed below points
    // to a subfolder that does not exist, so the print cannot be written.
    const QString file = outFolder.filePath("LIJST.DBF");
    writeFile(file, "vorige");
    ui.openModal("proefdocprint");
    ui.fill("vandoc", "41");
    // Only the first number is filled in; AddDocs then takes that one document.
    ui.click("AddDocs");
    chooseOutput(3);
    ui.fill("prtfile", "LIJST.DBF");
    ui.fill("filepath", outFolder.filePath("bestaat-niet") + "/");
    ui.click("Command1");
    EXPECT_THAT(ui.answer().toStdString(), testing::HasSubstr("Error tijdens aanmaken bestand"));
    // A refused print lets the run end and the dialog close, but here it stays open, so the folder
    // can be corrected without building the list again.
    EXPECT_EQ(ui.activeName(), "proefdocprint") << "the dialog stays";
    EXPECT_EQ(dialog().listed(), QStringList({"00000041"})) << "with its list";
    EXPECT_EQ(readFile(file), "vorige");
}

TEST_F(DocumentRangePrintTest, EachPcPrintsOnItsOwnSetUpAndTheLayoutStaysAsItIs)
{
    // This replaces the fixture's set-up for the current machine: the copies go from one to two.
    printing::savePrinterConfiguration(ctx, "FAK", report::Printers::folderPrinter, 1, 2, {});
    const QString machine = ctx.appl.machine;
    // The set-up is saved under the machine name that the context holds at that moment. The name
    // is therefore changed for this one call and put back before the dialog opens.
    ctx.appl.machine = "MAGAZIJN";
    printing::savePrinterConfiguration(ctx, "FAK", report::Printers::folderPrinter, 1, 1, {});
    ctx.appl.machine = machine;

    ui.openModal("kivdocprint", FormArguments{"41"});
    // The set-up dialog cancelled changes nothing.
    ui.click("Kivbuttonmenu1");
    ASSERT_EQ(ui.activeName(), "prsetup");
    ui.press("Escape");
    ui.click("Command1");
    ctx.appl.machine = "MAGAZIJN";
    ui.openModal("kivdocprint", FormArguments{"43"});
    ui.click("Command1");
    // A PC without a row of its own prints on the default printer, from the first tray.
    ctx.appl.machine = "KANTOOR";
    ui.openModal("kivdocprint", FormArguments{"44"});
    ui.click("Command1");
    // Each print shows whose set-up was used: 41 has the two copies of the first PC, 43 the single
    // copy of MAGAZIJN, and 44 the defaults of a PC without a row.
    EXPECT_EQ(printed(), QStringList({"Factuur 00000041 (lade 1, 2x).pdf", "Factuur 00000043 (lade 1, 1x).pdf",
                                      "Factuur 00000044 (lade 1, 1x).pdf"}));
    EXPECT_FALSE(QDir(ctx.appl.progdir).exists("USER/factuur.json")) << "no layout is written";
    EXPECT_FALSE(QDir(ctx.appl.progdir).exists("REPORTS/factuur.json"));
}

TEST_F(DocumentRangePrintTest, ASetUpThatChoosesNoCopiesPrintsThisPcsCount)
{
    printing::savePrinterConfiguration(ctx, "FAK", report::Printers::folderPrinter, 1, 2, {});
    ui.openModal("kivdocprint", FormArguments{"41"});
    ui.click("Kivbuttonmenu1");
    ASSERT_EQ(ui.activeName(), "prsetup");
    // The set-up is confirmed this time, not cancelled, with a count of zero. Zero counts as no
    // choice, so the two copies saved for this PC are printed.
    ui.fill("copies", "0");
    ui.click("ok");
    ui.click("Command1");
    EXPECT_EQ(printed(), QStringList({"Factuur 00000041 (lade 1, 2x).pdf"}));
}

TEST_F(DocumentRangePrintTest, TheFolderChoiceAndAPcWithoutPrinters)
{
    ProefRangePrint::folderAnswer = outFolder.path();
    ui.openModal("proefdocprint");
    ui.click("Kivbutton1");
    // The chosen folder has no slash at its end and the dialog adds one, the same form in which
    // the other tests type filepath.
    EXPECT_EQ(dialog().path, outFolder.path() + "/");
    ui.click("Command2");

    // Printers made without a folder map know only the machine's own. Where there are any, a PC
    // without printers cannot be imitated, so the rest is left out.
    if (!report::Printers().names().isEmpty())
        return; // this machine has printers of its own
    ctx.sysvar.pdfprinter_map.clear();
    ui.openModal("proefdocprint");
    EXPECT_EQ(ui.text("Kivtext1"), "Geen");
    // Without a printer the dialog falls back to the preview, option 2, since the first option is
    // disabled.
    EXPECT_EQ(dialog().output, 2);
    EXPECT_FALSE(ui.isEditable("Kivbuttonmenu1"));
    const QList<QAbstractButton*> options =
        ui.control<OptionGroup>("Kivoptiongroup1").widget()->findChildren<QAbstractButton*>();
    ASSERT_EQ(options.size(), 3);
    EXPECT_FALSE(options[0]->isEnabled()) << "the printer cannot be chosen";
    EXPECT_TRUE(options[1]->isEnabled());
}

TEST(RangeOutput, TableFieldsAreNamedAndSizedAsTheFileFormatNeeds)
{
    // The first two names share their first ten letters, so cutting them to size gives the same
    // name twice and forces the second to change.
    const report::Rows rows({"artikel_omschrijving",
                             "artikel_omschrijving2",
                             {"bedrag", ValueType::Number, 2},
                             {"datum", ValueType::Date},
                             {"ok", ValueType::Logical}},
                            std::vector<report::Values>{{"Kabel", "Lang", 12.5_d, QDate(2026, 1, 2), true},
                                                        {"Kabel 3 x 2,5 mm²", "", -1234.25_d, QDate(), false}});
    const std::vector<TableField> fields = printing::tableFieldsFor({rows});
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[0].name, "ARTIKEL_OM");
    // Both names would become ARTIKEL_OM; the second gives up its last letter for a digit, which
    // keeps it within ten.
    EXPECT_EQ(fields[1].name, "ARTIKEL_O1") << "ten letters, unique";
    // The width is that of the longest value: "Kabel 3 x 2,5 mm²" has 17 characters. The ² counts
    // as one, where its UTF-8 form would take two bytes.
    EXPECT_EQ(fields[0].width, 17);
    EXPECT_EQ(fields[2].type, 'N');
    EXPECT_EQ(fields[2].decimals, 2);

    const QTemporaryDir folder;
    const QString path = folder.filePath("uit.dbf");
    // The same two rows are passed twice, so the file must hold four records, those of the second
    // set after those of the first.
    printing::writeTableFile(path, {rows, rows}, QDate(2026, 6, 1));
    const TableFile file = TableFile::open(path);
    ASSERT_EQ(file.size(), 4);
    EXPECT_EQ(file.record(1).value(u"artikel_om").text(), "Kabel 3 x 2,5 mm²");
    EXPECT_EQ(file.record(1).value(u"bedrag").number(), -1234.25_d);
    EXPECT_EQ(file.record(0).value(u"datum").date(), QDate(2026, 1, 2));
    EXPECT_EQ(file.record(0).value(u"ok").logical(), true);
    // Hidden files are listed too, so a scratch file whose name starts with a dot would also be
    // seen.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"uit.dbf"}))
        << "no scratch file is left";
}

TEST(RangeOutput, EachPrintedRowIsALineOfItsOwnWithItsFieldsInOrder)
{
    // A page of rows of 4.2 mm, closer than the six lines to the inch of the text file; amounts aligned right.
    const auto mark = [](double left, double top, double width, const QString& text, report::Align align) {
        report::Mark m;
        // The mark is as high as the step between two rows, so neighbouring rows touch without
        // overlapping.
        m.rect = QRectF(left, top, width, 4.2);
        m.style.align = align;
        m.lines = {text};
        return m;
    };
    report::Page page;
    QStringList rows;
    for (int row = 1; row <= 60; ++row) {
        // Six lines to the inch is 4.233 mm a line. Sixty rows of 4.2 mm take 252 mm, or about
        // 59.5 such lines, so rounding each top to a fixed grid would put two rows on one line.
        const double top = 20 + row * 4.2;
        const QString amount = QLocale(QLocale::Dutch).toString(row * 12.5, 'f', 2);
        report::Block block;
        for (report::Mark m : {mark(10, top, 20, QString("ART%1").arg(row, 3, 10, QChar('0')), report::Align::Left),
                               mark(32, top, 60, QString("Kabel %1 mm²").arg(row), report::Align::Left),
                               mark(95, top, 15, QString::number(row), report::Align::Right),
                               mark(140, top, 25, amount, report::Align::Right)})
            block.marks.push_back(m);
        page.blocks.push_back(block);
        // Each arg() fills every place of the lowest number left, so the row number goes into both
        // places of %2. Row 1 reads "ART001 Kabel 1 mm² 1 12,50".
        rows << QString("ART%1 Kabel %2 mm² %2 %3").arg(row, 3, 10, QChar('0')).arg(row).arg(amount);
    }
    report::Block total;
    // The tops differ by a tenth of a millimetre and the two marks must still share one line. The
    // amount is the real sum: 12.5 times 1830, the sum of 1 to 60.
    total.marks = {mark(10, 280.5, 40, "Totaal", report::Align::Left),
                   mark(140, 280.6, 25, "22.875,00", report::Align::Right)};
    page.blocks.push_back(total);
    rows << "Totaal 22.875,00";
    QStringList lines = printing::pageText(page);
    // Empty lines come from the white space on the page and are not compared.
    lines.removeAll(QString());
    EXPECT_EQ(lines.size(), rows.size()) << lines.join('\n').toStdString();
    // The shorter of the two lists sets the end, so a wrong number of lines is reported by the
    // check above without reading past either list.
    for (qsizetype row = 0; row < std::min(lines.size(), rows.size()); ++row) {
        EXPECT_EQ(lines[row].simplified(), rows[row]) << lines.join('\n').toStdString();
        // The comma occurs only in the amount, so its position plus three is where the amount
        // ends. Right-aligned amounts from 12,50 to 22.875,00 must all end in the same column.
        EXPECT_EQ(lines[row].indexOf(',') + 3, lines[0].indexOf(',') + 3) << "the amounts keep their column";
    }
}

TEST(RangeOutput, TheTableFileIsReadableByOthersAsTheProgramsOtherFilesAre)
{
    const report::Rows rows({"artikel"}, std::vector<report::Values>{{"Kabel"}});
    // A fixed mask makes the expected modes independent of the shell that runs the test: 0666
    // without 022 is 0644. The old mask is put back at the end, because it holds for the whole
    // process.
    const mode_t mask = ::umask(022);
    const QTemporaryDir folder;
    const QString path = folder.filePath("uit.dbf");
    writeFile(folder.filePath("andere.txt"), "van het programma");
    printing::writeTableFile(path, {rows}, QDate(2026, 6, 1));
    const auto mode = [](const QString& file) {
        // The structure starts at zero, so a file that cannot be read gives mode 0 and fails the
        // comparison. The mask keeps the permission bits and drops the file type.
        struct stat status {};
        ::stat(QFile::encodeName(file).constData(), &status);
        return status.st_mode & 07777;
    };
    EXPECT_EQ(mode(path), 0644u);
    EXPECT_EQ(mode(path), mode(folder.filePath("andere.txt")));
    // Another user's reader reads it: where the test may take another user's place, dbfread as the user nobody.
    if (::geteuid() != 0 || !installed("setpriv") || !pythonHas("dbfread")) {
        // Only this part is passed over, with a line in the output. The checks of the kept mode
        // below need no other user and still run.
        std::cout << "[ SKIPPED  ] reading the table file as another user: the test runs as its own user only\n";
    } else {
        ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
        // QTemporaryDir makes its folder for the owner alone, so it was opened to 0755 first;
        // otherwise the other user would be stopped at the folder, whatever the file's mode.
        // Clearing the groups keeps the reader from getting in through a group of the test's user.
        const ProgramRun read = runProgram(
            "setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", "/usr/bin/python3", "-c",
                        "import sys; from dbfread import DBF; print([r['ARTIKEL'] for r in DBF(sys.argv[1])])", path});
        EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
        EXPECT_EQ(read.output.trimmed(), "['Kabel']") << read.errors.toStdString();
    }
    // A file that its owner made readable to fewer keeps that mode when it is written again.
    ::chmod(QFile::encodeName(path).constData(), 0640);
    printing::writeTableFile(path, {rows, rows}, QDate(2026, 6, 1));
    // A new file would get 0644 under the mask set above, so 0640 shows that the mode was taken
    // over from the file that was there.
    EXPECT_EQ(mode(path), 0640u);
    // The file held one record and is written with two. Two, not three, shows that it is replaced
    // and not added to.
    EXPECT_EQ(TableFile::open(path).size(), 2);
    ::umask(mask);
}

} // namespace
} // namespace orbelin::test
