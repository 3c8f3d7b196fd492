/*
 * Runs the print dialogs as a user or a calling form would and checks what comes out: PDF files
 * from a printer that prints into a folder, previews, files and mails. Stored choices, printer
 * settings and document counters are put in the database before a dialog opens, because it reads
 * them as it opens. The outputs go by number: 1 is the printer, 2 the screen, 3 a file and 4 a
 * mail. A dialog is released after a run unless sluiten is false or the caller asks to keep it, so
 * a reference to it must not be used after a run that closes it.
 */
#include "printing/forms/sample_dialogs.h"

#include "core/translation.h"
#include "messaging/forms/register_forms.h"
#include "messaging/smtp_sink.h"
#include "platform/report/forms/preview_window.h"
#include "platform/system/process.h"
#include "printing/forms/printer_scan.h"
#include "printing/forms/printer_setup.h"
#include "printing/forms/register_forms.h"
#include "printing/printer_settings.h"
#include "schema/f_usset.h"
#include "schema/klpx.h"
#include "schema/nrpx.h"
#include "schema/permis.h"
#include "schema/proper.h"
#include "support/data/outside_programs.h"
#include "support/forms/form_test.h"
#include "support/forms/printed_file.h"
#include "ui/check_box.h"
#include "ui/modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>

namespace orbelin::test {
namespace {

/// The sample list as a caller starts it without showing it.
class DirectListDialog : public SampleListDialog {
public:
    // The flag is set in the constructor, so it already holds when the form starts to open.
    explicit DirectListDialog(Context& ctx) : SampleListDialog(ctx) { m_settings.directcloseparameter = true; }
};

// Gives the tests one printer, a temporary folder, and two system layouts, one for the list and
// one for the document.
class PrintDialogTest : public FormTest {
protected:
    PrintDialogTest()
    {
        ctx.sysvar.pdfprinter_map = printerFolder.path();
        QDir(ctx.appl.progdir).mkpath("REPORTS");
        writeFile(QDir(ctx.appl.progdir).filePath("REPORTS/bewvoor.json"), movementList);
        writeFile(QDir(ctx.appl.progdir).filePath("REPORTS/proefdoc.json"), sampleDocument);
        registerPrintingForms(ui.forms());
        registerMessagingForms(ui.forms());
        // The same class stands under two names because the name itself matters: choices are
        // stored under it, and a button that shows on this form stays hidden on the other.
        ui.forms().add<SampleListDialog>("voorraad_bew_print");
        ui.forms().add<SampleListDialog>("kivmultiprint1");
        ui.forms().add<SampleDocumentDialog>("lvbon_print");
        ui.forms().add<DirectListDialog>("prtdirect");
    }

    // Only PDF files count, so HTML and other files written to the same folder do not disturb the
    // numbers. They come sorted by name, not by the time of printing.
    QStringList printed() const { return QDir(printerFolder.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name); }

    // Finds modal previews only; a modeless one has to be looked up among the top-level widgets.
    static report::PreviewWindow* preview() { return dynamic_cast<report::PreviewWindow*>(topModal()); }

    // Each test has a folder of its own, removed with the fixture, so no test sees the prints of
    // another.
    QTemporaryDir printerFolder;
};

TEST_F(PrintDialogTest, AListDialogStartsFromTheStoredChoices)
{
    // The rows carry the form's name in capitals, although the form is opened by its name in small
    // letters.
    for (const auto& [code, value] : {std::pair{"LIJST", 2}, {"OUTPUT", 3}, {"VOLGORDE", 1}})
        ctx.db.insert(db::Row(proper::table)
                          .set(proper::prop_name, "VOORRAAD_BEW_PRINT")
                          .set(proper::prop_code, code)
                          .set(proper::prop_numval, value));
    ui.open("voorraad_bew_print");
    auto& dialog = ui.form<SampleListDialog>();
    EXPECT_EQ(dialog.lijst, 2);
    EXPECT_EQ(dialog.output_type, 3);
    EXPECT_TRUE(ui.isShown("leverancier"));
    ui.screenshot("list_dialog");
    EXPECT_TRUE(ui.isShown("voorraad_bew_print.Kivbutton1"));
    ui.click("Command2");

    // The second form has no stored rows, so its output comes from this setting and its list falls
    // back to 1.
    ctx.sysvar.stafdruk = 2;
    ui.open("kivmultiprint1");
    EXPECT_EQ(ui.form<SampleListDialog>().lijst, 1);
    EXPECT_EQ(ui.form<SampleListDialog>().output_type, 2);
    EXPECT_FALSE(ui.isShown("kivmultiprint1.Kivbutton1")) << ui.form().name().toStdString();
    ui.click("Command2");
}

TEST_F(PrintDialogTest, APcWithoutPrintersShowsOnScreenAndOffersNoPrinter)
{
    // The list is asked for without the folder printer, so what it names are real printers of this
    // machine; with those present the case cannot be built.
    if (!report::Printers().names().isEmpty())
        return; // this machine has printers of its own
    // Taking away the folder removes the last printer, and both kinds of dialog must then start on
    // the screen, output 2.
    ctx.sysvar.pdfprinter_map.clear();
    for (const char* name : {"voorraad_bew_print", "lvbon_print"}) {
        // With a QString on one side the texts are compared; two plain char pointers would compare
        // addresses.
        if (name == QString("lvbon_print"))
            ui.openModal(name);
        else
            ui.open(name);
        EXPECT_EQ(ui.form<PrintDialog>().output_type, 2) << name;
        // The buttons are taken in the order of the outputs, so index 0 is the printer and index 1
        // the screen.
        const QList<QAbstractButton*> options =
            ui.control<OptionGroup>("Kivoptiongroup1").widget()->findChildren<QAbstractButton*>();
        ASSERT_GE(options.size(), 3);
        EXPECT_FALSE(options[0]->isEnabled()) << name << ": the printer cannot be chosen";
        EXPECT_TRUE(options[1]->isEnabled()) << name;
        ui.click("Command2");
    }
}

TEST_F(PrintDialogTest, TheFlowBoxSwapsThePrinterForTheDocumentFlow)
{
    // "LST" is the code under which the list dialog keeps its settings; the flow has to exist
    // before the dialog opens, or there is no box to show.
    printing::saveFlow(ctx, "LST", {{"WIT", 1, true}});
    ctx.sysvar.prtdocflow = true;
    ctx.sysvar.stafdruk = 1;
    ui.open("voorraad_bew_print");
    ASSERT_TRUE(ui.isShown("kivcheckbox1")) << "a flow exists for the file code";
    EXPECT_TRUE(ui.value("kivcheckbox1").logical());
    EXPECT_FALSE(ui.isShown("Kivtext1"));
    // The box starts ticked, so this click unticks it and brings the printer's text back in place
    // of the flow.
    ui.click("kivcheckbox1");
    EXPECT_TRUE(ui.isShown("Kivtext1")) << "without the flow the printer shows again";
    ui.click("Command2");

    ctx.sysvar.prtdocflow = false;
    // The flow saved above is still stored; the setting alone keeps the box away.
    ui.open("voorraad_bew_print");
    EXPECT_FALSE(ui.isShown("kivcheckbox1")) << "flows are not in use";
    ui.click("Command2");
}

TEST_F(PrintDialogTest, ACallerMayKeepTheDialogOpenAfterARun)
{
    ui.open("voorraad_bew_print");
    auto& dialog = ui.form<SampleListDialog>();
    ASSERT_TRUE(dialog.sluiten);
    dialog.chooseOutput(3);
    dialog.settings().sel_outputtype = "HTML";
    dialog.settings().sel_outputdestination = "B";
    dialog.settings().sel_outputfile = printerFolder.filePath("eerste.html");
    // Without this the run empties the file name and has a new one chosen, as the test of the
    // separate outputs shows.
    dialog.settings().keepOutputFile = true;
    // The argument true keeps the dialog open for this one run even though sluiten is true; the
    // run with false further on lets it go.
    ui.run([&] { dialog.runPrint(true); });
    ui.answer();
    EXPECT_TRUE(QFile::exists(printerFolder.filePath("eerste.html")));
    ASSERT_TRUE(ui.forms().isOpen("voorraad_bew_print")) << "kept open by its caller";
    dialog.settings().sel_outputfile = printerFolder.filePath("tweede.html");
    ui.run([&] { dialog.runPrint(false); });
    ui.answer();
    EXPECT_TRUE(QFile::exists(printerFolder.filePath("tweede.html")));
    // The form is asked for by name, because the dialog reference no longer points to anything
    // once the form is released.
    EXPECT_FALSE(ui.forms().isOpen("voorraad_bew_print")) << "released as it closes after a run";
}

TEST_F(PrintDialogTest, AListWithoutOutputHidesTheOutputChoice)
{
    ui.open("voorraad_bew_print");
    auto& dialog = ui.form<SampleListDialog>();
    // List 3 has no output to choose, and going back to list 1 must bring the choice back.
    dialog.chooseList(3, true);
    EXPECT_FALSE(ui.isShown("Kivoptiongroup1"));
    dialog.chooseList(1, true);
    EXPECT_TRUE(ui.isShown("Kivoptiongroup1"));
    ui.click("voorraad_bew_print.Kivbutton1");
    ui.click("Command2");
    // The button stored three rows under the form's name, as many as the first test puts there by
    // hand for the list, the output and the order.
    EXPECT_EQ(ctx.db.count(db::Query(proper::table).where(proper::prop_name == QString("VOORRAAD_BEW_PRINT"))), 3);
}

TEST_F(PrintDialogTest, TheArrowKeysWalkTheOutputChoiceWithoutLosingIt)
{
    ui.open("voorraad_bew_print");
    auto& dialog = ui.form<SampleListDialog>();
    dialog.chooseOutput(1);
    ui.click("Kivoptiongroup1");
    // From output 1 the key goes to 2, 3 and 4 and then round to 1 again. The focus is checked at
    // each step, since losing it would send the next key elsewhere.
    for (const int expected : {2, 3, 4, 1}) {
        ui.type("<Right>");
        EXPECT_EQ(dialog.output_type, expected);
        EXPECT_EQ(ui.focused(), "kivoptiongroup1") << expected;
    }
    ui.click("Command2");
}

TEST_F(PrintDialogTest, ThePreviewShowsTheListAndPagesOnDemand)
{
    ui.open("voorraad_bew_print");
    // Enough rows for more than three pages; the number has to be set before the run collects
    // them.
    ui.form<SampleListDialog>().rows = 300;
    ui.form<SampleListDialog>().chooseOutput(2);
    ui.click("Command1");
    report::PreviewWindow* window = preview();
    ASSERT_NE(window, nullptr);
    EXPECT_GE(window->pageCount(), 1);
    // At page width the page takes the room that the window gives it.
    const auto* scroll = window->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    const auto* picture = qobject_cast<const QLabel*>(scroll->widget());
    ASSERT_NE(picture, nullptr);
    // The width is taken in device-independent pixels, so that a scaled screen gives the same
    // outcome; the few pixels of play absorb rounding.
    EXPECT_NEAR(picture->pixmap().deviceIndependentSize().width(), scroll->viewport()->width() - 24, 3);
    // Pages are made as they are needed, so until this call the count may be lower than the real
    // one and may not be used as a total.
    window->finishPages();
    EXPECT_GT(window->pageCount(), 3);
    window->showPage(2);
    EXPECT_EQ(window->currentPage(), 2);
    ui.screenshot("preview");
    ui.run([window] { window->close(); });
    EXPECT_EQ(ui.activeName(), "") << "the dialog is released after the run";
}

TEST_F(PrintDialogTest, ReportDesignModeOpensTheUsersCopyInTheEditor)
{
    using namespace permis;
    // The right "DOC" and the design mode are both needed for the box to show; the next test
    // leaves out the right.
    ctx.db.insert(db::Row(permis::table).set(per_code, "DOC").set(per_user, ctx.appl.user).set(per_actief, true));
    ctx.appl.modifyreport = true;
    ui.open("voorraad_bew_print");
    ASSERT_TRUE(ui.isShown("cbxModifyReport"));
    // A selection of nothing opens nothing, as it prints nothing.
    ui.form<SampleListDialog>().rows = 0;
    ui.click("cbxModifyReport");
    ui.click("Command1");
    EXPECT_EQ(ui.answer(), "Niets af te drukken");
    EXPECT_EQ(topModal(), nullptr);
    EXPECT_FALSE(QFile::exists(QDir(ctx.appl.progdir).filePath("USER/bewvoor.json")));
    // The empty run released the dialog, which is why it is opened again below, now with the
    // sample's own number of rows.
    ASSERT_FALSE(ui.forms().isOpen("voorraad_bew_print")) << "released as after a run";

    ui.open("voorraad_bew_print");
    ui.click("cbxModifyReport");
    ui.click("Command1");
    auto* editor = dynamic_cast<QDialog*>(topModal());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(QFile::exists(QDir(ctx.appl.progdir).filePath("USER/bewvoor.json")));
    // Hiding the editor ends its modal state and returns control to the print dialog, which must
    // still be there.
    ui.run([editor] { editor->hide(); });
    EXPECT_EQ(ui.activeName(), "voorraad_bew_print") << "nothing is printed and the dialog stays";
    EXPECT_TRUE(ui.form().caption().endsWith(" R : bewvoor"));
    EXPECT_TRUE(printed().isEmpty());
    ui.click("Command2");
}

TEST_F(PrintDialogTest, ReportDesignNeedsTheRightDoc)
{
    // The dossier names no right "DOC", as a new one does not: nobody designs into the shared folder.
    // Design mode that was on before the right was taken, or that came from elsewhere, designs nothing.
    ctx.appl.modifyreport = true;
    ui.open("voorraad_bew_print");
    EXPECT_FALSE(ui.isShown("cbxModifyReport"));
    // Sets the mode behind the hidden box, to show that the right is checked again at the run and
    // not just when the box is drawn.
    ui.form<SampleListDialog>().modifyReport = true;
    ui.click("Command1");
    EXPECT_EQ(ui.answer(), translated(ctx, "_SYSTEEM.Geen rechten"));
    EXPECT_EQ(dynamic_cast<QDialog*>(topModal()), nullptr) << "no editor";
    EXPECT_FALSE(QFile::exists(QDir(ctx.appl.progdir).filePath("USER/bewvoor.json")));
    ui.click("Command2");
}

TEST_F(PrintDialogTest, ADirectRunPrintsWithoutShowingTheDialog)
{
    const QString file = printerFolder.filePath("Lijsten/open.xls");
    // The folder is made beforehand, so that the run has to produce nothing but the file.
    QDir(printerFolder.path()).mkdir("Lijsten");
    // The second argument names the destination: a text is the path of the file to write, while
    // the number 2 in the call further on asks for the preview.
    ui.open("prtdirect", {false, file});
    EXPECT_EQ(ui.activeName(), "") << "the dialog never shows";
    EXPECT_TRUE(QFile::exists(printerFolder.filePath("Lijsten/open.xls")));
    EXPECT_TRUE(ui.box().isEmpty()) << "no confirmation in a direct run";

    ui.open("prtdirect", {false, 2});
    auto* window = preview();
    ASSERT_NE(window, nullptr);
    ui.run([window] { window->close(); });
}

TEST_F(PrintDialogTest, AModelessPreviewOutlivesTheDialog)
{
    // With this off the preview no longer holds up the run, so the dialog is gone while the
    // preview is still open.
    ctx.sysvar.__print_preview_modal = false;
    ui.open("voorraad_bew_print");
    ui.form<SampleListDialog>().chooseOutput(2);
    ui.click("Command1");
    EXPECT_EQ(ui.activeName(), "");
    report::PreviewWindow* window = nullptr;
    // A modeless window is not the top modal one, so the search goes over all top-level widgets;
    // hidden windows are passed over.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<report::PreviewWindow*>(widget); found && found->isVisible())
            window = found;
    ASSERT_NE(window, nullptr);
    EXPECT_GE(window->pageCount(), 1);
    window->close();
}

TEST_F(PrintDialogTest, PrinterTrayAndCopiesAreChosenAndStoredForThisPc)
{
    ui.open("voorraad_bew_print");
    EXPECT_FALSE(ui.isShown("buttonSave"));
    // Leads two forms deep, from the dialog to the set-up and from there to the choice of printer.
    // Enter confirms one level at a time.
    ui.click("kivbutton1");
    ASSERT_EQ(ui.activeName(), "kivprsetup");
    ui.click("btnSetupPrinter");
    ASSERT_EQ(ui.activeName(), "prtkeuze");
    ui.type("<Enter>");
    ASSERT_EQ(ui.activeName(), "kivprsetup") << "Enter takes the printer chosen";
    EXPECT_EQ(ui.text("txtPrinter"), report::Printers::folderPrinter);
    ui.fill("copies", "2");
    ui.screenshot("printer_setup");
    ui.type("<Enter>");
    ASSERT_NE(ui.activeName(), "kivprsetup") << "Enter takes the set-up";
    auto& dialog = ui.form<SampleListDialog>();
    EXPECT_EQ(dialog.settings().copies, 2);
    EXPECT_TRUE(ui.isShown("buttonSave"));
    ui.click("buttonSave");
    EXPECT_EQ(ui.answer(), "Instelling bewaard");
    // The row is found by machine and code, not by user, so the setting belongs to this PC.
    const auto row = ctx.db.find(f_usset::tag::code, {ctx.appl.machine, "LST"});
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[f_usset::uss_copies], Decimal(2));

    dialog.chooseOutput(1);
    ui.click("Command1");
    // Two copies make one file, with the count in its name as "2x"; the copies are left to the
    // printer.
    EXPECT_EQ(printed().size(), 1u);
    EXPECT_THAT(printed().value(0).toStdString(), testing::HasSubstr("2x"));
}

TEST_F(PrintDialogTest, ThePrintedPageTakesThePaperOfThePrinterListOrOfTheDialog)
{
    if (!installed("pdfinfo"))
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed: the printed page is not measured";
    // Reads the page size in points and turns it into whole millimetres: A5 is about 419.5 by
    // 595.3 points, and times 25.4 / 72 that gives 148 by 210. Output without a size gives an
    // invalid QSize, which matches no expected page.
    const auto pageOf = [this](const QString& file) {
        const QString info = runProcess({"pdfinfo", {QDir(printerFolder.path()).filePath(file)}}).output;
        const QRegularExpressionMatch found = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(info);
        return found.hasMatch() ? QSize(qRound(found.captured(1).toDouble() * 25.4 / 72),
                                        qRound(found.captured(2).toDouble() * 25.4 / 72))
                                : QSize();
    };
    // The user's printer list says that the folder printer holds A5.
    ctx.ms.tprinters = std::vector<KeptPrinter>{{.name = report::Printers::folderPrinter, .paperSize = 11}};
    ui.open("voorraad_bew_print");
    ui.form<SampleListDialog>().chooseOutput(1);
    ui.type("<Alt+O>");
    ASSERT_EQ(printed().size(), 1u);
    EXPECT_EQ(pageOf(printed()[0]), QSize(148, 210));
    const QString shots = qEnvironmentVariable("ORBELIN_SHOTS");
    if (!shots.isEmpty())
        QFile::copy(QDir(printerFolder.path()).filePath(printed()[0]), QDir(shots).filePath("a5_from_list.pdf"));
    // Removed so that the count of one and the index 0 further on refer to the second print.
    QFile::remove(QDir(printerFolder.path()).filePath(printed()[0]));

    // A page set-up stored for this PC holds A3; the dialog prints it on A5 on its side.
    printing::savePrinterConfiguration(ctx, "LST", report::Printers::folderPrinter, 1, 1,
                                       "DEVICE=PDF-map\r\nDEFAULTSOURCE=1\r\nPAPERSIZE=8\r\nORIENTATION=1\r\n");
    ui.open("voorraad_bew_print");
    auto& dialog = ui.form<SampleListDialog>();
    dialog.chooseOutput(1);
    // The dialog's own paper goes before the stored page set-up: the 11 that gave A5 above wins
    // from PAPERSIZE=8, and orientation 2 swaps the sides to 210 by 148.
    dialog.report_papersize = 11;
    dialog.report_orientation = 2;
    ui.type("<Alt+O>");
    ASSERT_EQ(printed().size(), 1u);
    EXPECT_EQ(pageOf(printed()[0]), QSize(210, 148));
}

TEST_F(PrintDialogTest, TheBarePrinterChoiceAnswersWhatWasChosenThere)
{
    // The passed printer is only where the immediate choice starts; cancelling it leaves nothing chosen.
    ui.openModal("kivkiesprinter", FormArguments::with(PrinterPick{report::Printers::folderPrinter, 2, {}}));
    ASSERT_EQ(ui.activeName(), "prtkeuze") << "the choice opens at once";
    ui.click("cancel");
    ASSERT_EQ(ui.activeName(), "kivkiesprinter");
    EXPECT_EQ(ui.text("txtPrinter"), "");
    ui.click("ok");
    ASSERT_TRUE(ui.result().get<PrinterPick>());
    EXPECT_EQ(ui.result().get<PrinterPick>()->printer, "");
    // Tray 2 was passed in along with the printer; after the cancel it has gone back to 0 as well.
    EXPECT_EQ(ui.result().get<PrinterPick>()->tray, 0);

    ui.openModal("kivkiesprinter");
    // This "ok" answers the choice of printer that opened at once; the form under it stays open
    // until an "ok" of its own.
    ui.click("ok");
    EXPECT_EQ(ui.text("txtPrinter"), report::Printers::folderPrinter);
    ui.click("btPrinter");
    ui.click("cancel");
    EXPECT_EQ(ui.text("txtPrinter"), report::Printers::folderPrinter) << "a cancelled choice keeps the last one";
    ui.screenshot("printer_choice");
    ui.click("ok");
    ASSERT_TRUE(ui.result().get<PrinterPick>());
    EXPECT_EQ(ui.result().get<PrinterPick>()->printer, report::Printers::folderPrinter);

    ui.openModal("kivkiesprinter");
    ui.click("ok");
    ui.click("cancel");
    EXPECT_FALSE(ui.result().accepted) << "cancel answers nothing";
}

TEST_F(PrintDialogTest, ASetUpThatChoosesNoCopiesStoresAndPrintsTheCountInForce)
{
    // The count of 3 is in place before the dialog opens, so any other number in the row or the
    // file name would come from the set-up.
    ctx.db.insert(db::Row(f_usset::table)
                      .set(f_usset::uss_user, ctx.appl.machine)
                      .set(f_usset::uss_code, "LST")
                      .set(f_usset::uss_set1, report::Printers::folderPrinter)
                      .set(f_usset::uss_copies, 3));
    // Cancelled, or left at a count of 0: none chosen, so this PC's count stays and prints.
    for (const bool cancelled : {true, false}) {
        // Clears away the print of the round before, so that the "3x" found at the end belongs to
        // this round.
        QDir(printerFolder.path()).removeRecursively();
        ui.open("voorraad_bew_print");
        ui.click("kivbutton1");
        if (cancelled) {
            ui.click("cancel");
        } else {
            ui.fill("copies", "0");
            ui.click("ok");
        }
        // Saving straight after the set-up is the risky moment: a count of 0, or none at all, must
        // not replace the 3 in the row.
        ui.click("buttonSave");
        ui.answer();
        EXPECT_EQ((*ctx.db.find(f_usset::tag::code, {ctx.appl.machine, "LST"}))[f_usset::uss_copies], Decimal(3))
            << cancelled;
        ui.form<SampleListDialog>().chooseOutput(1);
        ui.click("Command1");
        EXPECT_THAT(printed().join(' ').toStdString(), testing::HasSubstr("3x")) << cancelled;
    }
}

TEST_F(PrintDialogTest, ADocumentIsMailedAfterTheUserCompletedIt)
{
    // A mail server within the test itself; its port is known once it exists, so the mail settings
    // are filled in after it.
    SmtpSink sink(SmtpSink::Mode::Plain);
    ctx.sysvar.email_cdo_server = "127.0.0.1";
    ctx.sysvar.email_cdo_port = sink.port;
    ctx.sysvar.email_cdo_from = "verkoop@orbelin-proef.be";
    // The customer is stored without a mail address, and that is what makes the compose form open
    // for completion.
    ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "K1").set(klpx::kl_nam, "Elektro Maes"));
    // The subject and the text are templates: [nummer] becomes the number of the document in eight
    // digits, so 1 gives "Leveringsbon 00000001".
    ctx.db.insert(db::Row(nrpx::table)
                      .set(nrpx::nr_cod, "LVB")
                      .set(nrpx::nr_master, true)
                      .set(nrpx::nr_emailsubject, "Leveringsbon [nummer]")
                      .set(nrpx::nr_emailbody, "Bijgaand uw leveringsbon [nummer]."));
    ui.openModal("lvbon_print");
    ui.form<SampleDocumentDialog>().chooseOutput(4);
    ui.screenshot("document_dialog");
    ui.click("Command1");
    ASSERT_EQ(ui.activeName(), "sendmail") << "the customer has no address yet";
    EXPECT_EQ(ui.text("subject"), "Leveringsbon 00000001");
    ui.fill("to", "jan@maes.be");
    ui.screenshot("compose");
    ui.click("verzenden");
    const QStringList messages = sink.messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_THAT(messages[0].toStdString(), testing::HasSubstr("Subject: Leveringsbon 00000001"));
    EXPECT_THAT(messages[0].toStdString(), testing::HasSubstr("Bijgaand uw leveringsbon 00000001."));
    EXPECT_THAT(messages[0].toStdString(), testing::HasSubstr("filename=\"proefdoc.pdf\""));
}

TEST_F(PrintDialogTest, CancellingTheMailSendsNothingAndPrintingMarksTheDocuments)
{
    ui.openModal("lvbon_print");
    auto& dialog = ui.form<SampleDocumentDialog>();
    // Keeps the dialog alive after both runs, because the marks are read from the dialog itself.
    dialog.sluiten = false;
    dialog.chooseOutput(4);
    ui.click("Command1");
    ASSERT_EQ(ui.activeName(), "sendmail");
    ui.click("annuleren");
    EXPECT_EQ(ui.activeName(), "lvbon_print") << "a cancelled mail leaves the dialog open";
    EXPECT_TRUE(dialog.marked.empty());

    // The range now runs from 1 to 2, and both documents must be marked once they are printed; the
    // cancelled mail before it marked none.
    dialog.to = 2;
    dialog.chooseOutput(1);
    ui.click("Command1");
    EXPECT_EQ(dialog.marked, std::vector<int>({1, 2}));
}

TEST_F(PrintDialogTest, TheDocumentSettingsStoreOnlyWhatChanged)
{
    ctx.db.insert(db::Row(nrpx::table).set(nrpx::nr_cod, "FAK").set(nrpx::nr_master, true).set(nrpx::nr_laatste, 41));
    ui.open("instdoc2");
    // Opening the form is enough to create these rows; the test before this count adds none
    // itself.
    EXPECT_EQ(ctx.db.count(db::Query(f_usset::table).where(f_usset::uss_user == ctx.appl.machine)), 12)
        << "a row for each code with a printer";
    ui.click("Facturen");
    // Meanwhile another user draws a number; leaving the box unchanged writes nothing over it.
    ctx.db.update(nrpx::table, nrpx::nr_cod == QString("FAK"), {assign(nrpx::nr_laatste, Decimal(42))});
    // The box still shows 41, so filling in 41 changes nothing and the 42 drawn meanwhile must
    // stay. The 100 that follows does differ and is written.
    ui.fill("laatste_FAK", "41");
    EXPECT_EQ(ctx.db.lookup(nrpx::tag::master, {"FAK"}, nrpx::nr_laatste), Decimal(42));
    ui.fill("laatste_FAK", "100");
    EXPECT_EQ(ctx.db.lookup(nrpx::tag::master, {"FAK"}, nrpx::nr_laatste), Decimal(100));
    ui.fill("copies_FAK", "2");
    EXPECT_EQ(ctx.db.lookup(f_usset::tag::code, {ctx.appl.machine, "FAK"}, f_usset::uss_copies), Decimal(2));
    ui.screenshot("document_settings");
    ui.click("ok");
}

TEST_F(PrintDialogTest, APrinterChoiceThatCannotBeStoredIsTold)
{
    ui.open("instdoc2");
    ui.click("Facturen");
    // The row can be read without a check, since opening the form made one for each code with a
    // printer.
    const db::Row row = *ctx.db.find(f_usset::tag::code, {ctx.appl.machine, "FAK"});
    // The lock lives until the end of the test, so the attempt to store the printer meets a row
    // that is held elsewhere.
    const db::EditLock held = ctx.db.tryLock(row);
    ASSERT_TRUE(held);
    ui.click("facturen.btnSetupPrinter");
    ASSERT_EQ(ui.activeName(), "prtkeuze");
    ui.click("ok");
    EXPECT_EQ(ui.answer(), "De printer kan nu niet bewaard worden: de instelling wordt elders gewijzigd.");
    // The refused choice leaves the printer in the row empty; nothing is half stored.
    EXPECT_TRUE(ctx.db.lookup(f_usset::tag::code, {ctx.appl.machine, "FAK"}, f_usset::uss_set1).isEmpty());
    ui.click("ok");
}

TEST_F(PrintDialogTest, EveryLayoutReadsItsDialogAsPrintForm)
{
    // The expressions between braces read members of the dialog under the name printForm, so a
    // member that is renamed or no longer reachable shows up here as a wrong text.
    writeFile(QDir(ctx.appl.progdir).filePath("REPORTS/kopjes.json"), R"json({
      "title": "{printForm.titel}",
      "subtitle": "{printForm.titel2} / {printForm.titel_filter} / lijst {printForm.lijst} / {IIF(printForm.sel_geendetail, 'zonder detail', 'met detail')} / papier {printForm.report_papersize} {printForm.report_orientation} uit {printForm.print_alias}",
      "columns": [{"title": "Artikel", "value": "artikel"}]
    })json");
    ui.open("voorraad_bew_print");
    auto& dialog = ui.form<SampleListDialog>();
    dialog.settings().rapport = "kopjes";
    dialog.titel = "Magazijn Gent";
    dialog.titel2 = "Juni";
    dialog.titel_filter = "Groep G1";
    dialog.sel_geendetail = true;
    dialog.report_papersize = 11;
    dialog.report_orientation = 2;
    // The dialog must outlive the print, as it is closed by hand at the end.
    dialog.sluiten = false;
    dialog.chooseList(2, true);
    const PrintedFile printed = printToFile(ui, dialog, printerFolder.path(), "kopjes");
    ASSERT_TRUE(printed.written()) << printed.told.toStdString();
    EXPECT_TRUE(printed.plain().contains("Magazijn Gent")) << printed.plain().toStdString();
    // Traced for the subtitle: chooseList(2) gives "lijst 2", sel_geendetail picks the first
    // branch of IIF, "zonder detail", and the paper settings 11 and 2 follow as they are. The
    // alias is the one value not set in this test.
    EXPECT_TRUE(printed.plain().contains("Juni / Groep G1 / lijst 2 / zonder detail / papier 11 2 uit f_bvpx"))
        << printed.plain().toStdString();
    ui.click("Command2");
}

TEST_F(PrintDialogTest, EachOutputReadsTheDialogAsTheRunLeftIt)
{
    // The title prints the settings themselves, so the page tells in which state the dialog was
    // when the layout was read.
    writeFile(QDir(ctx.appl.progdir).filePath("REPORTS/stand.json"), R"json({
      "title": "Stand {printForm.sel_outputtype}/{printForm.sel_outputdestination}/[{printForm.sel_outputfile}]/{IIF(printForm.printheader, 'met hoofd', 'zonder hoofd')}",
      "columns": [{"title": "Artikel", "value": "artikel"}]
    })json");
    // The list's counter row asks for the letterhead on files and mails.
    ctx.db.insert(
        db::Row(nrpx::table).set(nrpx::nr_cod, "LST").set(nrpx::nr_master, true).set(nrpx::nr_emailheader, true));
    ui.open("voorraad_bew_print");
    auto& dialog = ui.form<SampleListDialog>();
    dialog.settings().rapport = "stand";
    dialog.sluiten = false;

    // A file: the name of an earlier choice is emptied and the file chosen anew.
    const QString file = QDir(printerFolder.path()).filePath("stand.html");
    // Stands in for the file dialog, so that the run gets a name without a user.
    dialog.hooks.chooseFile = [&](const QString&, const QString&) { return file; };
    dialog.chooseOutput(3);
    dialog.settings().sel_outputtype = "HTML";
    dialog.settings().sel_outputdestination = "B";
    // A name left from an earlier choice: the empty brackets in the expected title show that it
    // was cleared before the page was made.
    dialog.settings().sel_outputfile = QDir(printerFolder.path()).filePath("vorige.html");
    ui.click("Command1");
    EXPECT_EQ(ui.answer(), "Bestand aangemaakt : " + file);
    // The tags are removed and the white space is folded, so that the title can be searched for as
    // one plain text.
    const QString page = QString::fromUtf8(readFile(file)).remove(QRegularExpression("<[^>]*>")).simplified();
    EXPECT_TRUE(page.contains("Stand HTML/B/[]/met hoofd")) << page.toStdString();

    // A mail: a PDF sent from the session's folder.
    QStringList attached;
    // These hooks approve the mail without showing the compose form and catch its attachments
    // instead of opening a mail program.
    dialog.oemail.review = [](KivEmail&) { return true; };
    dialog.oemail.openClient = [&](Context&, const DesktopMail& mail) {
        attached << mail.attachments;
        return true;
    };
    dialog.oemail.to = "jan@maes.be";
    dialog.chooseOutput(4);
    ui.click("Command1");
    ASSERT_EQ(attached.size(), 1) << ui.box().toStdString();
    // The dialog was left on HTML and "B" by the file run; "PDF/E" in the title shows that the
    // mail run sets both anew before the layout reads them.
    const QString mailed = runProcess({"pdftotext", {"-layout", attached[0], "-"}}).output.simplified();
    EXPECT_TRUE(mailed.contains("Stand PDF/E/[]/met hoofd")) << mailed.toStdString();
    ui.click("Command2");
}

TEST_F(PrintDialogTest, AListTakesItsBandCheckBoxesOnlyWhenItIsToldTo)
{
    // Each of the three bands prints a text that can be found again: the title, the article of a
    // row and the closing line.
    writeFile(QDir(ctx.appl.progdir).filePath("REPORTS/banden.json"), R"json({
      "page": {"size": "A4", "margins": [15, 15, 15, 15]},
      "bands": [
        {"kind": "title", "height": 10, "items": [{"at": [0, 0, 100], "text": "Voorraadbewegingen"}]},
        {"kind": "detail", "height": 5, "items": [{"at": [0, 0, 30], "value": "artikel"}]},
        {"kind": "summary", "height": 5, "items": [{"at": [0, 0, 60], "text": "Einde van de lijst"}]}
      ]
    })json");
    // Has to be set before the form opens, because the dialog takes over the folder at that
    // moment.
    ctx.sysvar.filepath = "/srv/lijsten";
    ui.open("voorraad_bew_print");
    auto& dialog = ui.form<SampleListDialog>();
    EXPECT_EQ(dialog.path, "/srv/lijsten") << "the folder of its own files";
    dialog.settings().rapport = "banden";
    dialog.sluiten = false;
    // These two ask for a title page and for no summary, yet they count only once changetitel and
    // changeslot are on; the first print therefore ignores them.
    dialog.TitelNB = true;
    dialog.Slot = false;
    // Prints once and cuts the text at the form feeds, one piece for a page. Empty pieces are
    // dropped, so front() and back() are the first and the last page with text.
    const auto pages = [&](const QString& name) {
        const PrintedFile printed = printToFile(ui, dialog, printerFolder.path(), name, "PDF");
        EXPECT_TRUE(printed.written()) << printed.told.toStdString();
        return printed.text.split('\f', Qt::SkipEmptyParts);
    };
    const QString summary = "Einde van de lijst";

    const QStringList asDesigned = pages("ontwerp");
    ASSERT_FALSE(asDesigned.isEmpty());
    EXPECT_TRUE(asDesigned.front().contains("ART001")) << "the title shares its page";
    EXPECT_TRUE(asDesigned.back().contains(summary));

    dialog.changetitel = true;
    dialog.changeslot = true;
    const QStringList banded = pages("banden");
    // The title now fills a page of its own, so there must be at least one more page for the rows.
    ASSERT_GE(banded.size(), 2);
    EXPECT_TRUE(banded.front().contains("Voorraadbewegingen"));
    EXPECT_FALSE(banded.front().contains("ART001")) << "the title stands on a page of its own";
    EXPECT_FALSE(banded.back().contains(summary)) << "no summary band";

    // A label layout keeps its bands whatever the boxes say.
    dialog.settings().labels = true;
    dialog.chooseOutput(2);
    ui.click("Command1");
    if (!ui.box().isEmpty())
        ui.answer();
    // TitelNB and changetitel are still true here, so for a list the title would go to a page of
    // its own; with labels set it does not.
    EXPECT_FALSE(dialog.settings().titleOnNewPage);
    EXPECT_FALSE(dialog.settings().printSummary);
    ui.click("Command2");
}

TEST_F(PrintDialogTest, TheScanComesBackUntilItIsConfirmed)
{
    const QTemporaryDir profile;
    // Puts the variable back however the test ends, also after a failed ASSERT. It is declared
    // after the folder, so it runs before the folder is removed.
    const auto restore = qScopeGuard([usual = qgetenv("USERPROFILE")] { qputenv("USERPROFILE", usual); });
    qputenv("USERPROFILE", QFile::encodeName(profile.path()));
    // The scan is a modal form, started through ui.run so that the test gets control back while it
    // is open.
    ui.run([&] { loadPrinters(ui.context()); });
    ASSERT_EQ(ui.activeName(), "kivloadprinters");
    ui.screenshot("printer_scan");
    EXPECT_EQ(ui.text("ok"), "Ok") << "its one button";
    ui.type("<Esc>");
    ASSERT_EQ(ui.activeName(), "kivloadprinters") << "closed without Ok, it comes back";
    // Nothing is written as long as the scan has not been confirmed.
    EXPECT_FALSE(QFile::exists(printerListFile()));
    ui.type("<Enter>");
    EXPECT_EQ(ui.activeName(), "");
    // One line for the one printer: its name, its folder and three numbers, each followed by a
    // semicolon, with a Windows line end.
    const QString line = QString("%1;%2;9;2970;2100;\r\n").arg(report::Printers::folderPrinter, printerFolder.path());
    EXPECT_EQ(readFile(printerListFile()), line.toUtf8());
    ASSERT_TRUE(ctx.ms.tprinters);
    EXPECT_EQ(ctx.ms.tprinters->front().name, report::Printers::folderPrinter);
}

TEST_F(PrintDialogTest, APrinterListThatCannotBeStoredIsToldOnce)
{
    const QByteArray profile = qgetenv("USERPROFILE");
    // A plain file where the profile folder should be makes storing fail whatever rights the user
    // has.
    writeFile(printerFolder.filePath("geen map"), "een bestand");
    qputenv("USERPROFILE", printerFolder.filePath("geen map").toUtf8());
    ui.run([&] { loadPrinters(ui.context()); });
    ASSERT_EQ(ui.activeName(), "kivloadprinters");
    ui.click("ok");
    // The text of the message is left open; what counts is that there is one and that the form
    // closes after it.
    EXPECT_FALSE(ui.answer().isEmpty());
    EXPECT_EQ(ui.activeName(), "") << "the scan does not come back";
    ASSERT_TRUE(ctx.ms.tprinters);
    // The list in memory is filled even though the file could not be written, so printing can go
    // on in this session.
    EXPECT_EQ(ctx.ms.tprinters->size(), printing::printersOf(ctx).names().size()) << "every printer ticked serves";
    qputenv("USERPROFILE", profile);
}

} // namespace
} // namespace orbelin::test

namespace orbelin::test {
namespace {

TEST_F(PrintDialogTest, BothDialogsFileTheirPaperPrintsInTheArchiveWhenTheCodeAsks)
{
    const QTemporaryDir input;
    ctx.sysvar.digitaal_archief_input_directory = input.path();
    // Switches archiving on in the counter of both codes, the document's and the list's, before
    // either dialog is opened.
    for (const char* code : {"LVB", "LST"}) {
        db::Row counter = printing::documentCounter(ctx, code);
        ctx.db.save(counter.set(nrpx::nr_tresk_output, true));
    }
    // Works on the PrintDialog base, so the same steps serve the document dialog and the list
    // dialog.
    const auto printWith = [this](const QString& form, const QString& file, bool noArchive) {
        ui.open(form);
        auto& dialog = ui.form<PrintDialog>();
        dialog.settings().sel_outputfile = file;
        dialog.digitaal_archief_niet_aanmaken = noArchive;
        dialog.chooseOutput(int(printing::Output::Printer));
        ui.click("Command1");
    };
    printWith("lvbon_print", "C:\\Temp\\LVB00000001.PDF", false);
    printWith("voorraad_bew_print", "Voorraad.pdf", false);
    printWith("lvbon_print", "LVB00000002.PDF", true);
    // The archive takes the bare file name in small letters: "C:\Temp\LVB00000001.PDF" is filed as
    // "lvb00000001.pdf". The third print asked for no archive and is missing here, though it does
    // count among the three prints.
    EXPECT_EQ(QDir(input.path()).entryList(QDir::Files), QStringList({"lvb00000001.pdf", "voorraad.pdf"}));
    EXPECT_EQ(printed().size(), 3) << "each went to the printer too";
}

TEST_F(PrintDialogTest, APrinterThatTakesNothingIsToldAndTheDialogGoesAsAfterAnyRun)
{
    ui.open("voorraad_bew_print");
    auto& dialog = ui.form<PrintDialog>();
    // A name that no printer has, as when a printer was removed after it had been stored.
    dialog.settings().pprinter = "Verdwenen printer";
    dialog.chooseOutput(int(printing::Output::Printer));
    ui.click("Command1");
    EXPECT_THAT(ui.answer().toStdString(), testing::HasSubstr("Probleem bij afdrukken : printer is niet beschikbaar."));
    EXPECT_EQ(ui.activeName(), "") << "released, as it closes after a run";
    EXPECT_TRUE(printed().isEmpty());
}

TEST_F(PrintDialogTest, APcWithoutTheArchivesFolderIsToldOnceAtEachPrintOnPaper)
{
    ctx.sysvar.digitaal_archief_input_directory.clear();
    ui.open("voorraad_bew_print");
    auto& dialog = ui.form<PrintDialog>();
    dialog.sluiten = false;
    // Each copy becomes a print of its own, unlike a count left to the printer. Two runs of two
    // copies give the four files counted at the end.
    dialog.settings().printcopies = true;
    dialog.settings().copies = 2;
    dialog.chooseOutput(int(printing::Output::Printer));
    for (int run = 1; run <= 2; ++run) {
        ui.click("Command1");
        EXPECT_EQ(ui.answer(), "Document kan niet gearchiveerd worden.  De directory bestaat niet !")
            << "a list whose code files nothing too";
        // The one message has been answered, so an empty box shows that the second copy did not
        // raise it again.
        EXPECT_EQ(ui.box(), "") << "once a run, not once a copy";
    }
    EXPECT_EQ(printed().size(), 4);
    ui.click("Command2");
}

} // namespace
} // namespace orbelin::test
