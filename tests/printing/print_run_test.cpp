#include "print_fixture.h"

#include "platform/report/run.h"
#include "platform/system/process.h"
#include "schema/f_usset.h"
#include "schema/koersen.h"
#include "schema/mntpx.h"
#include "schema/nrpx.h"
#include "schema/prtdef.h"
#include "schema/transp.h"
#include "support/data/outside_programs.h"
#include "support/data/workbook_reader.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace orbelin::test {
namespace {

using printing::Output;
using printing::RunEnd;

/// The texts of a job's first page, joined.
QString firstPageText(const report::Job& job)
{
    report::Run run(job);
    QStringList texts;
    if (const auto page = run.nextPage())
        for (const report::Block& block : page->blocks)
            for (const report::Mark& mark : block.marks)
                texts << mark.lines;
    return texts.join('|');
}

class PrintRunTest : public PrintTest {};

TEST_F(PrintRunTest, CopiesBecomePassesOrACountForThePrinter)
{
    struct Case {
        bool printcopies;
        std::optional<int> copies;
        int pcopies;
        QStringList files;
    };
    const Case cases[] = {
        {false, 3, 1, {"bewvoor (lade 2, 3x).pdf"}},
        {true,
         3,
         1,
         {"bewvoor (lade 2, kopie 1 van 3).pdf", "bewvoor (lade 2, kopie 2 van 3).pdf",
          "bewvoor (lade 2, kopie 3 van 3).pdf"}},
        // A count of 0, as new rows of this PC have, prints one copy.
        {false, std::nullopt, 0, {"bewvoor (lade 2, 1x).pdf"}},
        {true, std::nullopt, 0, {"bewvoor (lade 2, 1x).pdf"}},
        {true, std::nullopt, 2, {"bewvoor (lade 2, kopie 1 van 2).pdf", "bewvoor (lade 2, kopie 2 van 2).pdf"}},
        // A count of 0 chosen in the set-up is none chosen: this PC's count applies.
        {false, 0, 2, {"bewvoor (lade 2, 2x).pdf"}},
        {true, 0, 2, {"bewvoor (lade 2, kopie 1 van 2).pdf", "bewvoor (lade 2, kopie 2 van 2).pdf"}},
        {false, 0, 0, {"bewvoor (lade 2, 1x).pdf"}},
    };
    for (const Case& c : cases) {
        QDir(printerFolder.path()).removeRecursively();
        settings.printcopies = c.printcopies;
        settings.copies = c.copies;
        settings.pcopies = c.pcopies;
        settings.plade = 2;
        const printing::RunResult result = run();
        EXPECT_EQ(result.end, RunEnd::Done);
        EXPECT_EQ(printed(), c.files) << c.printcopies << ' ' << c.pcopies;
        EXPECT_EQ(settings.pcopies, c.pcopies) << "the next document of a range gets the same count";
    }
}

TEST_F(PrintRunTest, OnlyPrinterOutputRepeatsPerCopy)
{
    settings.printcopies = true;
    settings.copies = 3;
    std::vector<report::Job> shown;
    hooks.preview = [&](const report::Job& job, bool) {
        shown.push_back(job);
        return report::Outcome{};
    };
    settings.output = Output::Screen;
    EXPECT_EQ(run().end, RunEnd::Done);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].data.values.value("pv_copie"), Value(1));
    EXPECT_EQ(shown[0].data.values.value("pv_lastrec"), Value(8));
    EXPECT_THAT(firstPageText(shown[0]).toStdString(), testing::HasSubstr("Kopie 1"));
}

TEST_F(PrintRunTest, AListsLayoutReadsTheNumberOfItsLastRow)
{
    putLayout("laatste", QByteArray(movementList).replace("Kopie {PV_Copie}", "Laatste rij {PV_LastRec}"));
    settings = {.kind = printing::DialogKind::List, .rapport = "laatste", .output = Output::Screen};
    std::vector<report::Job> shown;
    hooks.preview = [&](const report::Job& job, bool) {
        shown.push_back(job);
        return report::Outcome{};
    };
    ctx.db.remove(transp::table, db::Expr());
    for (const char* code : {"A", "B", "C"})
        ctx.db.insert(db::Row(transp::table).set(transp::tr_cod, code));
    struct Case {
        const char* rows;
        report::Rows given;
        qint64 last;
    };
    const Case cases[] = {
        {"given whole", movements(8), 8},
        {"streamed from the database", report::Rows(ctx.db, db::Query(transp::table)), 3},
        {"made as they are read", report::Rows(movements(4).columns(), [] { return movements(4).read(); }), 4},
    };
    for (const Case& c : cases) {
        shown.clear();
        // A list's data names no last row: the run counts them.
        printing::PrintSource list{.layoutFolder = ctx.appl.progdir};
        list.data.rows = c.given;
        ASSERT_EQ(dialog.printRun(list, printing::printersOf(ctx)).end, RunEnd::Done) << c.rows;
        ASSERT_EQ(shown.size(), 1u) << c.rows;
        EXPECT_EQ(shown[0].data.values.value("pv_lastrec"), Value(c.last)) << c.rows;
    }
    EXPECT_THAT(firstPageText(shown[0]).toStdString(), testing::HasSubstr("Laatste rij 4"));
}

TEST_F(PrintRunTest, PagesChosenInTheSetUp)
{
    std::vector<report::Job> shown;
    hooks.preview = [&](const report::Job& job, bool) {
        shown.push_back(job);
        return report::Outcome{};
    };
    settings.output = Output::Screen;
    struct Case {
        int van, tot, first, last;
    };
    for (const Case& c : {Case{0, 7, 1, 9999}, Case{5, 0, 5, 999}, Case{2, 3, 2, 3}}) {
        settings.van = c.van;
        settings.tot = c.tot;
        shown.clear();
        ASSERT_EQ(run().end, RunEnd::Done);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].firstPage, c.first);
        EXPECT_EQ(shown[0].lastPage, c.last);
    }
    settings.labels = true;
    settings.van = 5;
    shown.clear();
    ASSERT_EQ(run().end, RunEnd::Done);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].firstPage, 1) << "labels print whole";
    EXPECT_EQ(shown[0].lastPage, 0) << "labels print whole";

    // A list that counts its pages first tells the layout and the session how many there are.
    settings = {.kind = printing::DialogKind::List, .rapport = "bewvoor", .output = Output::Screen, .pagbereken = true};
    shown.clear();
    ASSERT_EQ(run(200).end, RunEnd::Done);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_GT(ctx.appl.totpages, 1);
    EXPECT_EQ(shown[0].data.values.value("pnpages"), Value(ctx.appl.totpages));
}

/// Paper types of the firm, with this PC's printers: white in tray 1, yellow in tray 2, pink in tray 3.
// A list that holds only what its layout reads asks the run's settings which names those are.
TEST_F(PrintRunTest, TheNamesReadAreThoseOfTheLayoutOfTheRun)
{
    const QSet<QString> names = dialog.namesRead(source());
    for (const char* name : {"artikel", "naam", "aantal", "bedrag", "groep"})
        EXPECT_TRUE(names.contains(name)) << name;
    EXPECT_FALSE(names.contains("*"));

    const QSet<QString> everything{"*"};
    settings.output = Output::File;
    settings.sel_outputtype = "STANDAARD";
    EXPECT_EQ(dialog.namesRead(source()), everything) << "a flat sheet holds every column";
    settings.sel_outputtype = "PDF";
    EXPECT_EQ(dialog.namesRead(source()), names);
    settings.rapport = "missing";
    EXPECT_EQ(dialog.namesRead(source()), everything) << "the run itself tells what is wrong";
}

class FlowTest : public PrintRunTest {
protected:
    void paperType(const QString& id, const QString& name, int tray)
    {
        ctx.db.insert(db::Row(prtdef::table)
                          .set(prtdef::prt_user, "*SYSTEEM")
                          .set(prtdef::prt_id, id)
                          .set(prtdef::prt_naam, name));
        if (tray > 0)
            ctx.db.insert(db::Row(prtdef::table)
                              .set(prtdef::prt_user, ctx.appl.machine)
                              .set(prtdef::prt_id, id)
                              .set(prtdef::prt_naam, name)
                              .set(prtdef::prt_printer, report::Printers::folderPrinter)
                              .set(prtdef::prt_lade, tray));
    }

    void SetUp() override
    {
        paperType("WIT", "Wit", 1);
        paperType("GEEL", "Geel", 2);
        paperType("ROZE", "Roze", 3);
        settings.docflow = true;
    }
};

TEST_F(FlowTest, CopiesAreSpreadOverThePaperTypesOfTheFlow)
{
    using printing::FlowStep;
    struct Case {
        std::vector<FlowStep> flow;
        int copies;
        bool printcopies;
        QStringList files;
    };
    const Case cases[] = {
        {{{"WIT", 1, true}, {"GEEL", 1}, {"ROZE", 1}},
         2,
         false,
         {"bewvoor (lade 1, 1x).pdf", "bewvoor (lade 2, 1x).pdf"}},
        {{{"WIT", 2}, {"GEEL", 1}}, 5, false, {"bewvoor (lade 1, 2x).pdf", "bewvoor (lade 2, 1x).pdf"}},
        // A paper type without a printer here is passed over, and takes none of the copies.
        {{{"WIT", 1}, {"ONBEKEND", 1}, {"ROZE", 1}},
         3,
         false,
         {"bewvoor (lade 1, 1x).pdf", "bewvoor (lade 3, 1x).pdf"}},
        {{{"WIT", 2}, {"GEEL", 2}},
         3,
         true,
         {"bewvoor (lade 1, kopie 1 van 3).pdf", "bewvoor (lade 1, kopie 2 van 3).pdf",
          "bewvoor (lade 2, kopie 3 van 3).pdf"}},
    };
    for (const Case& c : cases) {
        QDir(printerFolder.path()).removeRecursively();
        settings.flow = c.flow;
        settings.copies = c.copies;
        settings.printcopies = c.printcopies;
        const printing::RunResult result = run();
        EXPECT_EQ(result.end, RunEnd::Done);
        EXPECT_EQ(printed(), c.files);
    }
    settings.flow = cases[0].flow;
    settings.printcopies = false;
    ASSERT_EQ(printing::walkFlow(ctx, settings.flow, 2).size(), 2u);
    EXPECT_TRUE(printing::walkFlow(ctx, settings.flow, 2)[0].printheader);
    EXPECT_FALSE(printing::walkFlow(ctx, settings.flow, 2)[1].printheader);
}

TEST_F(FlowTest, APaperTypeWhosePrinterFailsLeavesTheOthersToPrint)
{
    ctx.db.insert(db::Row(prtdef::table)
                      .set(prtdef::prt_user, ctx.appl.machine)
                      .set(prtdef::prt_id, "BLAUW")
                      .set(prtdef::prt_naam, "Blauw")
                      .set(prtdef::prt_printer, "Bestaat niet")
                      .set(prtdef::prt_lade, 4));
    settings.flow = {{"BLAUW", 1}, {"GEEL", 1}, {"ROZE", 1}};
    settings.copies = 3;
    for (const auto kind : {printing::DialogKind::Document, printing::DialogKind::List}) {
        QDir(printerFolder.path()).removeRecursively();
        settings.kind = kind;
        const printing::RunResult result = run();
        EXPECT_EQ(result.end, RunEnd::PrinterFailed);
        EXPECT_EQ(printed(), QStringList({"bewvoor (lade 2, 1x).pdf", "bewvoor (lade 3, 1x).pdf"}));
        EXPECT_EQ(result.printed.size(), 2u);
        EXPECT_THAT(prompt.takeTexts().join('\n').toStdString(), testing::HasSubstr("Bestaat niet"));
    }
}

TEST_F(FlowTest, OtherOutputsAndAListIgnoreOrKeepTheirCount)
{
    settings.flow = {{"WIT", 2}, {"GEEL", 2}};
    settings.copies = 3;
    settings.printcopies = true;
    settings.kind = printing::DialogKind::List;
    ASSERT_EQ(run().end, RunEnd::Done);
    EXPECT_EQ(printed(), QStringList({"bewvoor (lade 1, 2x).pdf", "bewvoor (lade 2, 1x).pdf"}))
        << "a list prints each paper type in one run";
}

class FileOutputTest : public PrintRunTest {
protected:
    FileOutputTest()
    {
        settings.output = Output::File;
        hooks.openFile = [this](const QString& path) {
            opened << path;
            return true;
        };
    }

    QTemporaryDir target;
    QStringList opened;
};

TEST_F(FileOutputTest, NamesTheFileAsItsDestinationSays)
{
    QDir(target.path()).mkdir("Klanten");
    const QString named = target.filePath("Klanten/Lijst Maart.TXT");
    struct Case {
        QString type, destination, file;
        QString expectedName;
        QString message;
    };
    const Case cases[] = {
        // Only the file's name is lower-cased: the folder "Klanten" is another folder than "klanten".
        {"PDF", "B", named, target.filePath("Klanten/lijst maart.pdf"), "Bestand aangemaakt : "},
        {"pdf", "B", named, target.filePath("Klanten/lijst maart.pdf"), "Bestand aangemaakt : "},
        {"FDOC", "B", named, target.filePath("Klanten/lijst maart.doc"), "Bestand aangemaakt : "},
        {"HTML", "B", named, target.filePath("Klanten/lijst maart.html"), "Bestand aangemaakt : "},
        {"STANDAARD", "B", named, target.filePath("Klanten/lijst maart.xls"), "bestand aangemaakt : "},
    };
    for (const Case& c : cases) {
        settings.sel_outputtype = c.type;
        settings.sel_outputdestination = c.destination;
        settings.sel_outputfile = c.file;
        settings.keepOutputFile = true;
        const printing::RunResult result = run();
        EXPECT_EQ(result.end, RunEnd::Done) << prompt.texts().join('\n').toStdString();
        EXPECT_EQ(result.file, c.expectedName);
        EXPECT_TRUE(QFileInfo(c.expectedName).size() > 0);
        EXPECT_EQ(prompt.takeTexts(), QStringList({c.message + c.expectedName}));
    }

    settings.directcloseparameter = true;
    settings.sel_outputtype = "XLS";
    EXPECT_EQ(run().end, RunEnd::Done);
    EXPECT_TRUE(prompt.takeTexts().isEmpty()) << "a direct run confirms nothing";
}

TEST_F(FileOutputTest, OpensAFileOfAUniqueName)
{
    ctx.appl.tempdir = target.path();
    settings.sel_outputdestination = "O";
    const printing::RunResult result = run();
    ASSERT_EQ(result.end, RunEnd::Done);
    EXPECT_THAT(QFileInfo(result.file).fileName().toStdString(), testing::MatchesRegex("bewvoor_[a-z0-9]{8}\\.pdf"));
    EXPECT_EQ(opened, QStringList({result.file}));
    EXPECT_TRUE(prompt.takeTexts().isEmpty());

    // A list's name with an extension, as a label layout's is, loses the unique letters.
    settings.kind = printing::DialogKind::List;
    settings.bijlage_naam = "LBArt.lbx";
    EXPECT_EQ(QFileInfo(run().file).fileName(), "lbart.pdf");
    settings.bijlage_naam.clear();
    EXPECT_THAT(QFileInfo(run().file).fileName().toStdString(), testing::MatchesRegex("bewvoor_[a-z0-9]{8}\\.pdf"));
    putLayout("LBArt", R"({"labels": {"columns": 2, "size": [90, 40]},
                           "bands": [{"kind": "detail", "height": 40, "items": [{"at": [2, 2, 80], "value": "naam"}]}]})");
    settings.rapport = "LBArt";
    settings.labels = true;
    const printing::RunResult labels = run();
    ASSERT_EQ(labels.end, RunEnd::Done) << prompt.texts().join('\n').toStdString();
    EXPECT_EQ(labels.file, QDir(target.path()).filePath("lbart.pdf"));

    // Whatever the viewer did to the working folder, the dossier's is the working folder again.
    QDir::setCurrent(target.path());
    run();
    EXPECT_EQ(QDir::current(), QDir(ctx.appl.progdir));
}

TEST_F(FileOutputTest, AFileThatCannotBeWrittenEndsTheRunAndSaysSo)
{
    settings.sel_outputdestination = "B";
    settings.sel_outputfile = target.filePath("geen map/lijst.pdf");
    settings.keepOutputFile = true;
    writeFile(target.filePath("geen map"), "een bestand, geen map");
    const printing::RunResult result = run();
    EXPECT_EQ(result.end, RunEnd::Failed);
    const QStringList told = prompt.takeTexts();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("Error tijdens aanmaken Lumet bestand : ")) << told[0].toStdString();

    // Cancelling the save dialog writes nothing and says nothing.
    settings.sel_outputfile.clear();
    hooks.chooseFile = [](const QString&, const QString&) { return QString(); };
    EXPECT_EQ(run().end, RunEnd::Cancelled);
    EXPECT_TRUE(prompt.takeTexts().isEmpty());
}

TEST_F(FileOutputTest, EachMailHasItsAttachmentInAFolderOfItsOwn)
{
    ctx.appl.tempdir = target.path();
    ctx.db.insert(
        db::Row(nrpx::table).set(nrpx::nr_cod, "OFT").set(nrpx::nr_master, true).set(nrpx::nr_emailheader, true));
    settings.output = Output::Email;
    settings.bestandscode = "OFT";
    settings.bijlage_naam = "Offerte 17";
    QStringList attached;
    oemail.to = "jan@maes.be";
    oemail.subject = "Offerte";
    oemail.openClient = [&](Context&, const DesktopMail& mail) {
        attached << mail.attachments;
        return true;
    };
    ASSERT_EQ(run().end, RunEnd::Done) << prompt.texts().join('\n').toStdString();
    oemail.to = "jan@maes.be";
    ASSERT_EQ(run().end, RunEnd::Done);
    ASSERT_EQ(attached.size(), 2);
    EXPECT_EQ(QFileInfo(attached[0]).fileName(), "offerte 17.pdf");
    EXPECT_EQ(QFileInfo(attached[1]).fileName(), "offerte 17.pdf");
    EXPECT_NE(QFileInfo(attached[0]).path(), QFileInfo(attached[1]).path());
    EXPECT_TRUE(settings.printheader) << "the counter row asks for the letterhead on mailed documents";
    EXPECT_TRUE(oemail.to.isEmpty()) << "the next run looks the address up again";

    // A cancelled review sends nothing.
    oemail.review = [](KivEmail&) { return false; };
    oemail.to.clear();
    attached.clear();
    EXPECT_EQ(run().end, RunEnd::Cancelled);
    EXPECT_TRUE(attached.isEmpty());
}

TEST_F(FileOutputTest, ThisPcsPrinterForMailSetsTheLayoutUpAfterTheMailIsWritten)
{
    ctx.appl.tempdir = target.path();
    ctx.ms.tprinters = std::vector<KeptPrinter>{{.name = report::Printers::folderPrinter, .paperSize = 9}};
    settings.output = Output::Email;
    settings.printheader = false;
    int sent = 0;
    oemail.openClient = [&](Context&, const DesktopMail&) { return ++sent, true; };
    const auto mail = [&] {
        oemail.to = "jan@maes.be";
        oemail.subject = "Lijst";
        return run().end;
    };
    ASSERT_EQ(mail(), RunEnd::Done) << "without a printer for mail the mail goes as it is";
    EXPECT_FALSE(dialog.mailCopy().layout);

    ctx.db.insert(
        db::Row(nrpx::table).set(nrpx::nr_cod, "LST").set(nrpx::nr_master, true).set(nrpx::nr_emailheader, true));
    ctx.db.insert(db::Row(f_usset::table)
                      .set(f_usset::uss_user, ctx.appl.machine)
                      .set(f_usset::uss_code, "EML")
                      .set(f_usset::uss_set1, report::Printers::folderPrinter)
                      .set(f_usset::uss_lade, 3)
                      .set(f_usset::uss_copies, 4));
    settings.copies = 2;
    ASSERT_EQ(mail(), RunEnd::Done) << prompt.texts().join('\n').toStdString();
    EXPECT_EQ(sent, 2);
    const printing::ReportCopy& set = dialog.mailCopy();
    ASSERT_TRUE(set.layout) << "the layout of the dossier, not the run's copy";
    EXPECT_NE(set.layout, dialog.reportCopy().layout);
    EXPECT_EQ(set.printer.printer, report::Printers::folderPrinter);
    EXPECT_EQ(std::pair(set.printer.tray, set.printer.copies), std::pair(1, 1));
    EXPECT_EQ(set.letterhead, "header") << "the counter row's letterhead flag for mail";
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_F(FileOutputTest, JoinedRunsGoIntoOneFileThatTheLastRunCompletes)
{
    putLayout("tweede", QByteArray(movementList).replace("Voorraadbewegingen", "Tweede lijst"));
    settings.sel_outputdestination = "B";
    settings.sel_outputfile = target.filePath("Samen.pdf");
    settings.keepOutputFile = true;
    const QString joined = target.filePath("samen.pdf");

    settings.print_bestand_noeject = true;
    ASSERT_EQ(run().end, RunEnd::Done);
    settings.rapport = "tweede";
    settings.sel_outputfile = target.filePath("Ander.pdf");
    ASSERT_EQ(run().end, RunEnd::Done);
    EXPECT_FALSE(QFile::exists(joined)) << "not complete before the last run";
    EXPECT_TRUE(prompt.takeTexts().isEmpty());

    settings.print_bestand_noeject = false;
    settings.rapport = "bewvoor";
    const printing::RunResult last = run(3);
    ASSERT_EQ(last.end, RunEnd::Done) << prompt.texts().join('\n').toStdString();
    EXPECT_EQ(last.file, joined) << "the joined runs keep the file of the first";
    EXPECT_FALSE(QFile::exists(target.filePath("ander.pdf")));
    EXPECT_EQ(prompt.takeTexts(), QStringList({"Bestand aangemaakt : " + joined}));
    EXPECT_FALSE(settings.print_bestand_lumet);
    if (const QString shots = qEnvironmentVariable("ORBELIN_SHOTS"); !shots.isEmpty()) {
        QFile::remove(QDir(shots).filePath("joined_runs.pdf"));
        QFile::copy(joined, QDir(shots).filePath("joined_runs.pdf"));
    }
    const QString text = runProcess({"pdftotext", {"-layout", joined, "-"}}).output;
    EXPECT_EQ(text.count("Voorraadbewegingen"), 2) << text.toStdString();
    EXPECT_EQ(text.count("Tweede lijst"), 1);
    EXPECT_EQ(text.count("ART008"), 2) << "the first two runs had eight rows, the last three";
    EXPECT_EQ(text.count("ART003"), 3);
    // Each run goes on on the page where the one before ended, under its own page header.
    const QString info = runProcess({"pdfinfo", {joined}}).output;
    EXPECT_TRUE(info.contains(QRegularExpression("Pages: +1\n"))) << info.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Totaal .*Tweede lijst.*Artikel.*ART001.*Totaal .*"
                                                 "Voorraadbewegingen.*Artikel.*ART001",
                                                 QRegularExpression::DotMatchesEverythingOption)))
        << text.toStdString();

    // The next run writes a file of its own again.
    settings.sel_outputfile = target.filePath("Alleen.pdf");
    EXPECT_EQ(run().file, target.filePath("alleen.pdf"));
}

TEST_F(FileOutputTest, ARunOverTheCurrentRowPrintsThatRowAloneButTheFlatSheetHoldsEveryRow)
{
    settings.sel_outputdestination = "B";
    settings.keepOutputFile = true;
    settings.nodetail = true;
    printing::PrintSource made = source(8);
    made.currentRow = 4;
    struct Case {
        QString type;
        bool gotop;
        QStringList rows;
    };
    const Case cases[] = {
        {"HTML", false, {"ART005"}},
        {"HTML", true, {"ART001"}},
        {"STANDAARD", false, {"ART001", "ART002", "ART003", "ART004", "ART005", "ART006", "ART007", "ART008"}},
    };
    for (const Case& c : cases) {
        settings.sel_outputtype = c.type;
        settings.gotop = c.gotop;
        settings.sel_outputfile = target.filePath(QString("%1 %2").arg(c.type).arg(c.gotop));
        const printing::RunResult result = dialog.printRun(made, printing::printersOf(ctx));
        ASSERT_EQ(result.end, RunEnd::Done) << prompt.texts().join('\n').toStdString();
        prompt.takeTexts();
        QStringList rows;
        if (c.type == "STANDAARD") {
            const std::vector<std::vector<QStringList>> sheets = readWorkbook(result.file);
            ASSERT_EQ(sheets.size(), 1u);
            for (const QStringList& row : sheets[0])
                if (row.value(1).startsWith("ART"))
                    rows << row.value(1);
        } else {
            const QString page = QString::fromUtf8(readFile(result.file));
            for (const QRegularExpressionMatch& found : QRegularExpression("ART\\d{3}").globalMatch(page))
                rows << found.captured();
        }
        EXPECT_EQ(rows, c.rows) << c.type.toStdString() << ' ' << c.gotop;
    }
}

TEST_F(PrintRunTest, NothingToPrintIsSaid)
{
    EXPECT_EQ(run(0).end, RunEnd::NoData);
    EXPECT_EQ(prompt.takeTexts(), QStringList({"Niets af te drukken"}));
    settings.directcloseparameter = true;
    EXPECT_EQ(run(0).end, RunEnd::NoData);
    EXPECT_TRUE(prompt.takeTexts().isEmpty());
}

TEST_F(PrintRunTest, TheDialogFillsItsFileOutputChoicesAndChecksItsPrintCursor)
{
    QStringList codes, extensions, destinations;
    for (const printing::OutputType& type : dialog.tOutputTypes)
        codes << type.code, extensions << type.extension;
    for (const printing::OutputDestination& destination : dialog.tOutputDestination)
        destinations << destination.code;
    EXPECT_EQ(codes, QStringList({"PDF", "DOC", "XLS", "HTML", "FDOC", "STANDAARD"}));
    EXPECT_EQ(extensions, QStringList({"PDF", "DOC", "XLS", "HTML", "DOC", "XLS"}));
    EXPECT_EQ(destinations, QStringList({"O", "B", "E"}));
    settings.sel_outputtype = "HTML";
    settings.sel_outputdestination = "B";
    dialog.init_lumet();
    EXPECT_EQ(settings.sel_outputtype, "PDF");
    EXPECT_EQ(settings.sel_outputdestination, "O");

    EXPECT_FALSE(dialog.controle_data()) << "no print cursor";
    EXPECT_EQ(prompt.takeTexts(), QStringList({"Niets af te drukken"}));
    dialog.print_alias = source(3);
    EXPECT_TRUE(dialog.controle_data());
    EXPECT_TRUE(prompt.takeTexts().isEmpty());

    // The run's print cursor stays with the dialog, as the layouts read it.
    ASSERT_EQ(run(5).end, RunEnd::Done);
    ASSERT_TRUE(dialog.print_alias);
    EXPECT_EQ(dialog.PV_LastRec, 5);
}

/// The size of the first page of a PDF, in whole millimetres.
QSize pageOf(const QString& pdf)
{
    const QString info = runProcess({"pdfinfo", {pdf}}).output;
    static const QRegularExpression size(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)");
    const QRegularExpressionMatch found = size.match(info);
    if (!found.hasMatch())
        return {};
    return QSize(qRound(found.captured(1).toDouble() * 25.4 / 72), qRound(found.captured(2).toDouble() * 25.4 / 72));
}

TEST_F(PrintRunTest, ThePaperComesFromThePrinterListOrFromTheStoredSetUpWithThePaperOfTheDialog)
{
    if (!installed("pdfinfo"))
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed: the printed page is not measured";
    // The folder printer takes A5, as the user's printer list says.
    ctx.ms.tprinters = std::vector<KeptPrinter>{{.name = report::Printers::folderPrinter, .paperSize = 11}};
    const QString storedA3 = "DEVICE=PDF-map\r\nDEFAULTSOURCE=1\r\nPAPERSIZE=8\r\nORIENTATION=1\r\n";
    struct Case {
        QString environment;
        int papersize, orientation;
        bool setting;
        QSize page;
    };
    const Case cases[] = {
        {"", 9, 0, true, {148, 210}},        {"", 9, 0, false, {210, 297}},       {storedA3, 9, 0, true, {297, 420}},
        {storedA3, 11, 2, true, {210, 148}}, {storedA3, 8, 0, false, {297, 420}},
    };
    for (const Case& c : cases) {
        for (const QString& file : printed())
            QFile::remove(QDir(printerFolder.path()).filePath(file));
        settings.pprinterenv = c.environment;
        dialog.report_papersize = c.papersize;
        dialog.report_orientation = c.orientation;
        ctx.sysvar.papersize = c.setting;
        ASSERT_EQ(run().end, RunEnd::Done) << prompt.texts().join('\n').toStdString();
        ASSERT_EQ(printed().size(), 1u);
        EXPECT_EQ(pageOf(QDir(printerFolder.path()).filePath(printed()[0])), c.page)
            << c.environment.size() << ' ' << c.papersize << ' ' << c.orientation << ' ' << c.setting;
    }

    // A file takes the paper of the printer set-up too.
    QTemporaryDir target;
    settings.pprinterenv.clear();
    ctx.sysvar.papersize = true;
    settings.output = Output::File;
    settings.sel_outputdestination = "B";
    settings.sel_outputfile = target.filePath("lijst.pdf");
    settings.keepOutputFile = true;
    ASSERT_EQ(run().end, RunEnd::Done);
    EXPECT_EQ(pageOf(target.filePath("lijst.pdf")), QSize(148, 210));
    // The list is laid out anew on the narrower paper: every column and total is on it.
    const QString text = runProcess({"pdftotext", {"-layout", target.filePath("lijst.pdf"), "-"}}).output;
    EXPECT_TRUE(text.contains("Bedrag") && text.contains("450,00")) << text.toStdString();
    const QString shots = qEnvironmentVariable("ORBELIN_SHOTS");
    if (!shots.isEmpty())
        QFile::copy(target.filePath("lijst.pdf"), QDir(shots).filePath("paper_from_printer_list.pdf"));
}

TEST_F(PrintRunTest, TheUsersCopyOfALayoutIsPrintedAndABrokenOneIsNamed)
{
    std::vector<report::Job> shown;
    hooks.preview = [&](const report::Job& job, bool) {
        shown.push_back(job);
        return report::Outcome{};
    };
    settings.output = Output::Screen;
    putLayout("bewvoor", QByteArray(movementList).replace("Voorraadbewegingen", "Eigen bewegingen"), "USER");
    ASSERT_EQ(run().end, RunEnd::Done);
    EXPECT_THAT(firstPageText(shown.back()).toStdString(), testing::HasSubstr("Eigen bewegingen"));

    putLayout("bewvoor", "{\n  \"title\": \"Kapot\",\n  \"colums\": []\n}", "USER");
    EXPECT_EQ(run().end, RunEnd::Failed);
    const QString told = prompt.lastText();
    const QString target = QDir(ctx.appl.tempdir.isEmpty() ? QDir::tempPath() : ctx.appl.tempdir).filePath("bewvoor.*");
    EXPECT_TRUE(told.startsWith("Error tijdens kopieren rapport : " + target + "\r\n")) << told.toStdString();
    EXPECT_THAT(told.toStdString(), testing::HasSubstr("USER/bewvoor.json"));
    EXPECT_THAT(told.toStdString(), testing::HasSubstr("colums"));
}

TEST_F(PrintRunTest, AFailedPrintIsToldAndTheRestOfTheRunIsStillMade)
{
    settings.pprinter = "Bestaat niet";
    for (const auto& [language, unavailable] : {std::pair{"N", "Probleem bij afdrukken : printer is niet beschikbaar."},
                                                std::pair{"F", "Erreur : Imprimante pas dipsonible."}}) {
        ctx.appl.taal = language;
        EXPECT_EQ(run().end, RunEnd::PrinterFailed) << "never a success";
        EXPECT_TRUE(prompt.lastText().startsWith(unavailable)) << prompt.lastText().toStdString();
        EXPECT_THAT(prompt.lastText().toStdString(), testing::HasSubstr("Bestaat niet"));
    }
    ctx.appl.taal = "N";

    // Each copy is tried and told, and the archive step of the first pass still follows.
    std::vector<printing::ArchiveCall> archived;
    hooks.archive = [&](const report::Job&, const printing::ArchiveCall& call) { archived.push_back(call); };
    settings.printcopies = true;
    settings.copies = 3;
    prompt.takeTexts();
    const printing::RunResult result = run();
    EXPECT_EQ(result.end, RunEnd::PrinterFailed);
    EXPECT_TRUE(result.printed.empty());
    EXPECT_EQ(prompt.takeTexts().size(), 3);
    ASSERT_EQ(archived.size(), 1u);
    EXPECT_EQ(archived[0].pass, 1);

    // Output to the screen keeps the printer's message off while it runs, and switches it on again after.
    std::optional<bool> toldDuring;
    hooks.preview = [&](const report::Job&, bool) {
        toldDuring = ctx.appl.print_melding_tonen;
        return report::Outcome{};
    };
    settings.output = Output::Screen;
    ASSERT_EQ(run().end, RunEnd::Done);
    EXPECT_EQ(toldDuring, false);
    EXPECT_TRUE(ctx.appl.print_melding_tonen) << "switched on again after the run";
}

TEST_F(PrintRunTest, WhenEachDialogAsksForItsArchiveCopy)
{
    int asked = 0;
    std::vector<std::tuple<int, bool, bool>> calls; // pass, clean first, archive
    hooks.Tresk_logging = [&] { return ++asked, false; };
    hooks.archive = [&](const report::Job&, const printing::ArchiveCall& call) {
        calls.emplace_back(call.pass, call.cleanFirst, call.archive);
    };
    oemail.openClient = [](Context&, const DesktopMail&) { return true; };
    using Calls = std::vector<std::tuple<int, bool, bool>>;
    struct Case {
        printing::DialogKind kind;
        Output output;
        bool noArchive;
        int asked;
        Calls calls;
    };
    const auto document = printing::DialogKind::Document;
    const auto list = printing::DialogKind::List;
    const Case cases[] = {
        {document, Output::Printer, false, 1, {{1, false, true}}},
        {document, Output::Printer, true, 0, {}},
        // A list has no switch for it, and closes its archive log at every pass.
        {list, Output::Printer, true, 1, {{1, false, true}, {2, false, true}, {3, false, true}}},
        {document, Output::Email, false, 0, {{1, true, true}}},
        {document, Output::Email, true, 0, {}},
        // A mailed list makes only its automatic copy.
        {list, Output::Email, false, 0, {{1, true, false}}},
    };
    for (const Case& c : cases) {
        asked = 0;
        calls.clear();
        settings.kind = c.kind;
        settings.output = c.output;
        settings.digitaal_archief_niet_aanmaken = c.noArchive;
        settings.printcopies = true;
        settings.copies = 3;
        oemail.to = "jan@maes.be";
        oemail.subject = "Lijst";
        EXPECT_EQ(run().end, RunEnd::Done) << prompt.texts().join('\n').toStdString();
        EXPECT_EQ(asked, c.asked) << int(c.kind) << ' ' << int(c.output) << ' ' << c.noArchive;
        EXPECT_EQ(calls, c.calls) << int(c.kind) << ' ' << int(c.output) << ' ' << c.noArchive;
    }
}

TEST_F(PrintRunTest, ThePreviewIsTheExportsWindowOrTheEnginesOwn)
{
    int kit = 0, own = 0;
    std::optional<bool> modal;
    settings.output = Output::Screen;
    settings.kind = printing::DialogKind::List;
    ctx.sysvar.__print_preview_modal = false;
    hooks.preview = [&](const report::Job&, bool isModal) {
        ++kit, modal = isModal;
        return report::Outcome{};
    };
    hooks.ownPreview = [&](const report::Job&) { return ++own, report::Outcome{}; };
    ASSERT_EQ(run().end, RunEnd::Done);
    EXPECT_EQ(std::pair(kit, own), std::pair(1, 0));
    EXPECT_EQ(modal, false) << "a list's export window is modeless unless the setting says otherwise";
    ctx.sysvar.__print_preview_eigen = true;
    ASSERT_EQ(run().end, RunEnd::Done);
    EXPECT_EQ(std::pair(kit, own), std::pair(1, 1)) << "the export is not started";

    // Messages: the export that cannot be started, and a layout that cannot be run.
    ctx.sysvar.__print_preview_eigen = false;
    hooks.preview = nullptr;
    EXPECT_EQ(run().end, RunEnd::Failed);
    EXPECT_EQ(prompt.takeTexts(), QStringList({"Error tijdens aanroepen van Lumet"}));
    settings.kind = printing::DialogKind::Document;
    EXPECT_EQ(run().end, RunEnd::Failed);
    EXPECT_TRUE(prompt.lastText().startsWith("Error tijdens aanroepen van Lumet\r\nNested CATCH message"))
        << prompt.lastText().toStdString();
    hooks.preview = [](const report::Job&, bool) { return report::Outcome{.error = "regel 3"}; };
    prompt.takeTexts();
    EXPECT_EQ(run().end, RunEnd::Failed);
    EXPECT_EQ(prompt.takeTexts(), QStringList({"Error tijdens aanmaken rapport\r\nregel 3"}));

    // The engine's own preview that cannot be started is caught and told as the export's is.
    ctx.sysvar.__print_preview_eigen = true;
    hooks.ownPreview = [](const report::Job&) -> report::Outcome { throw std::runtime_error("geen scherm"); };
    EXPECT_EQ(run().end, RunEnd::Failed);
    EXPECT_TRUE(prompt.lastText().startsWith("Error tijdens aanroepen van Lumet\r\nNested CATCH message"))
        << prompt.lastText().toStdString();
    EXPECT_THAT(prompt.lastText().toStdString(), testing::HasSubstr("geen scherm"));
}

TEST_F(PrintRunTest, ALayoutWritesWithTheDecimalCommaAlsoOnPagesMadeAfterTheRun)
{
    ctx.db.insert(db::Row(mntpx::table).set(mntpx::mt_cod, "FRANK").set(mntpx::mt_euro, 40.3399_d));
    ctx.db.insert(db::Row(koersen::table)
                      .set(koersen::ks_munt, "FRANK")
                      .set(koersen::ks_dat, QDate(1999, 1, 1))
                      .set(koersen::ks_coef2, 40.3399_d));
    putLayout("bewvoor", QByteArray(movementList).replace("Kopie {PV_Copie}", "Kopie {BerekMunt2('FRANK', 1000)}"));
    std::vector<report::Job> shown;
    hooks.preview = [&](const report::Job& job, bool) {
        EXPECT_EQ(ctx.appl.numberStyle.point, u',') << "while the run runs";
        shown.push_back(job);
        return report::Outcome{};
    };
    settings.output = Output::Screen;
    ASSERT_EQ(run().end, RunEnd::Done);
    EXPECT_EQ(ctx.appl.numberStyle.point, u'.') << "the forms' again";
    // A preview that stays open makes its pages after the run.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(firstPageText(shown[0]).toStdString(), testing::HasSubstr("Kopie (= 24,79 EUR )"));
}

} // namespace
} // namespace orbelin::test
