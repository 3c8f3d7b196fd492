#include "core/appl.h"
#include "core/sysvar.h"
#include "devices/reference_host.h"
#include "devices/ticket_print.h"
#include "devices/weighbridge.h"
#include "platform/db/database.h"
#include "platform/system/process.h"
#include "schema/archief_log.h"
#include "schema/klpx.h"
#include "schema/nrpx.h"
#include "schema/printers.h"
#include "schema/weeg.h"
#include "simulated_indicator.h"
#include "support/firm/firm.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <gmock/gmock.h>

#include <cfenv>
#include <optional>

namespace orbelin::test {
namespace {

/// Ticket reports that note what they were asked to do, and a PDF that is one line naming the report.
class RecordingReports : public TicketReports {
public:
    // One call of print: the setup it was handed, and the application's copy number as it stood at
    // that moment.
    struct Print {
        QString report;
        report::PrinterSetup setup;
        int copy;
    };
    explicit RecordingReports(const KivApplicatie& appl) : m_appl(appl) {}

    // An empty string means success and any other text is the error for the user. A refused print
    // returns before it is recorded, so prints holds accepted jobs only.
    QString print(const TicketRun& run, const report::PrinterSetup& setup) override
    {
        if (!printError.isEmpty())
            return printError;
        // The copy number is read now because the application's counter moves on with the next
        // copy; read after the run, it would show one value for every job.
        prints.push_back({run.report, setup, m_appl.printcopy});
        // A driver that leaves the floating-point unit rounding another way.
        if (driverRounding)
            std::fesetround(*driverRounding);
        return {};
    }
    void preview(const TicketRun& run) override { previews << run.report; }
    // Fails before the file is opened, so a failed PDF leaves neither a file nor an entry in pdfs.
    // The weighing's number is written along with the report name.
    QString pdf(const TicketRun& run, const QString& path) override
    {
        if (failPdf)
            return "kit niet beschikbaar";
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return file.errorString();
        file.write("%PDF " + run.report.toLatin1() + " " + run.weighing[weeg::wg_nr].toLatin1());
        pdfs << path;
        return {};
    }
    bool previewAsked() const override { return f8; }
    // Notes the seconds without sleeping, so a test of two waits of 5 seconds costs no time.
    void waitBetweenCopies(int seconds) override { waits << seconds; }

    std::vector<Print> prints;
    QStringList previews;
    QStringList pdfs;
    QList<int> waits;
    bool f8 = false;
    bool failPdf = false;
    QString printError;
    std::optional<int> driverRounding;

private:
    const KivApplicatie& m_appl;
};

// Members are built in the order they are declared: the bridge refers to the host, and prt to the
// bridge and the reports, so each must stand after what it uses.
class TicketPrintTest : public EmptyFirmTest {
protected:
    TicketPrintTest()
    {
        ctx.appl.progdir = folder.path();
        ctx.db.insert(db::Row(weeg::table)
                          .set(weeg::wg_nr, "000123")
                          .set(weeg::wg_klt, "K1")
                          .set(weeg::wg_datum, QDate(2026, 6, 17)));
        // SLOW has a timeout of 5 seconds, which makes its copies separate jobs with a wait
        // between them. No such row is inserted for FAST, so its copies can go in one job.
        ctx.db.insert(db::Row(printers::table).set(printers::prt_code, "SLOW").set(printers::prt_timeout, 5));
        // Captures the fixture, not its values: a test may change ticketPort, ticketInit or
        // ticketText between two prints and the next call sees it. An empty ticketText makes the
        // answer wholly empty, without the weighing's number.
        host.ticketMaker = [this](const QString&, const QString&, const QString&, QString& port, Value& init,
                                  QString& paper, const QString&, const db::Row& wg) {
            port = ticketPort;
            init = ticketInit;
            paper = "A5";
            return ticketText.isEmpty() ? QString() : wg[weeg::wg_nr] + " " + ticketText;
        };
        prt.current = *ctx.db.find(weeg::tag::nr, {QString("000123")});
    }
    // Archiving takes both the switch on the WEG number row and a folder to file in. The row is
    // inserted, not updated, so a test calls this once, before it prints.
    void archiving(bool on)
    {
        ctx.db.insert(db::Row(nrpx::table).set(nrpx::nr_cod, "WEG").set(nrpx::nr_tresk_output, on));
        ctx.sysvar.digitaal_archief_input_directory = archive.path();
    }

    QTemporaryDir folder;
    QTemporaryDir archive;
    QString ticketPort = "Kantoor";
    // The kind of value steers the ticket: a number is the tray of a report printer, while a text
    // such as "9600,n,8,1" goes with a plain text ticket for a port.
    Value ticketInit = Decimal(2);
    QString ticketText = "weegticket";
    ReferenceHost host;
    Weighbridge bridge{ctx, host};
    RecordingReports reports{ctx.appl};
    KivPrtCom prt{bridge, reports};
};

TEST_F(TicketPrintTest, CopiesGoInOneRunUnlessTheyArePrintedOneByOneOrThePrinterNeedsTime)
{
    ASSERT_TRUE(prt.printticket("L1", "FAST", "1", 3));
    ASSERT_EQ(reports.prints.size(), 1);
    EXPECT_EQ(reports.prints[0].setup.copy, 0) << "one job holds all copies";
    EXPECT_EQ(reports.prints[0].report, "000123 weegticket");
    EXPECT_EQ(reports.prints[0].setup.printer, "Kantoor");
    EXPECT_EQ(reports.prints[0].setup.tray, 2);
    EXPECT_EQ(reports.prints[0].setup.copies, 3);
    EXPECT_EQ(ctx.appl.printcopy, 1);
    EXPECT_TRUE(prt.TicketOK);

    reports.prints.clear();
    // Three copies on SLOW give three jobs of one copy, numbered 1 to 3 out of 3. Waits fall
    // between copies, so there are two and not three.
    ASSERT_TRUE(prt.printticket("L1", "SLOW", "1", 3));
    ASSERT_EQ(reports.prints.size(), 3);
    for (int copy = 0; copy < 3; ++copy) {
        EXPECT_EQ(reports.prints[copy].setup.copies, 1);
        EXPECT_EQ(reports.prints[copy].copy, copy + 1);
        EXPECT_EQ(reports.prints[copy].setup.copy, copy + 1) << "the queue is told which copy it is";
        EXPECT_EQ(reports.prints[copy].setup.ofCopies, 3);
    }
    EXPECT_EQ(reports.waits, (QList<int>{5, 5})) << "before the second and the third copy";

    reports.prints.clear();
    // The system setting splits the copies even for FAST, which printed three in one job above.
    ctx.sysvar.printcopies = true;
    ASSERT_TRUE(prt.printticket("L1", "FAST", "1", 2));
    EXPECT_EQ(reports.prints.size(), 2);
}

TEST_F(TicketPrintTest, TheFloatingPointUnitIsSetBackAfterTheTicketPrints)
{
    // The rounding mode belongs to the thread and outlives the call, so a mode left at upward
    // would change later calculations with floating-point numbers. The mode is set on both copies,
    // so the last one must be undone too.
    reports.driverRounding = FE_UPWARD;
    ASSERT_TRUE(prt.printticket("L1", "SLOW", "1", 2));
    ASSERT_EQ(reports.prints.size(), 2U);
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

TEST_F(TicketPrintTest, ATicketThatThePrinterRefusesIsSaidAndCountsAsNotPrinted)
{
    reports.printError = "Printer Kantoor bestaat niet";
    EXPECT_FALSE(prt.printticket("L1", "FAST", "1", 2));
    // TicketOK tells that the ticket has been dealt with, not that it came out on paper; the
    // return value carries the failure.
    EXPECT_TRUE(prt.TicketOK);
    EXPECT_EQ(prompt.lastText(), "Printer Kantoor bestaat niet");

    // A PDF asked for that cannot be made is not a ticket printed either.
    reports.failPdf = true;
    // The last argument is the path of the PDF asked for. printError is still set here, so the
    // message seen shows that the PDF was tried and not the printer.
    EXPECT_FALSE(prt.printticket("L1", "FAST", "1", 1, "weeg", {}, 0, folder.filePath("ticket.pdf")));
    EXPECT_THAT(prompt.lastText().toStdString(), testing::HasSubstr("kit niet beschikbaar"));
}

TEST_F(TicketPrintTest, NothingToPrintEndsWithTheTicketDoneAndFalse)
{
    struct Case {
        QString layout, printer, type, port;
        const char* why;
    };
    // A text as start value makes these text tickets, so the port name is looked at as well as the
    // layout, printer and type.
    ticketInit = QString("9600,n,8,1");
    for (const Case& c : std::vector<Case>{{"", "P", "1", "COM1", "no layout"},
                                           {"L", "", "1", "COM1", "no printer"},
                                           {"L", "P", "", "COM1", "no type"},
                                           {"L", "P", "1", "COM0", "port 0"},
                                           {"L", "P", "1", "USB1", "another kind of port"}}) {
        ticketPort = c.port;
        // Reset for each case, since the case before leaves it true and would hide a path that
        // forgets to set it.
        prt.TicketOK = false;
        EXPECT_FALSE(prt.printticket(c.layout, c.printer, c.type, 1)) << c.why;
        EXPECT_TRUE(prt.TicketOK) << c.why;
    }
    ticketText.clear();
    EXPECT_FALSE(prt.printticket("L", "P", "1", 1));
    EXPECT_TRUE(prt.TicketOK);
    EXPECT_TRUE(reports.prints.empty());
}

TEST_F(TicketPrintTest, OnlyTheFirstCopyIsFiledWithItsArchiveEntryAndAPdfAskedForReachesNoPrinter)
{
    archiving(true);
    ASSERT_TRUE(prt.printticket("L1", "SLOW", "1", 3));
    EXPECT_EQ(reports.prints.size(), 3);
    // prt.wg is the weighing as the print run left it, with its new archive id. The next check
    // reads the row again from the database, to see that the id was saved and not just held in
    // memory.
    const QString id = prt.wg[weeg::wg_archief_id];
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(ctx.db.find(weeg::tag::nr, {QString("000123")}).value()[weeg::wg_archief_id], id);
    // The file is named after the archive id in lower case, which matters where file names are
    // case-sensitive.
    EXPECT_EQ(QDir(archive.path()).entryList(QDir::Files), QStringList{(id + ".pdf").toLower()});
    ASSERT_EQ(reports.pdfs.size(), 1);
    // Rendered outside the folder the archive watches, and moved in whole.
    EXPECT_NE(QFileInfo(reports.pdfs[0]).absolutePath(), QFileInfo(archive.path()).absoluteFilePath());
    EXPECT_EQ(ctx.db.count(db::Query(archief_log::table)), 1);
    const db::Row entry = ctx.db.find(archief_log::tag::id, {id}).value();
    EXPECT_EQ(entry[archief_log::al_document_type], "WEG");
    EXPECT_EQ(entry[archief_log::al_document_nr], "000123");
    EXPECT_EQ(entry[archief_log::al_dagboek], "WEG");

    reports.prints.clear();
    reports.pdfs.clear();
    // The list of PDFs below holds just the one asked for, so no second one is rendered for the
    // archive although archiving is still on. The name's extension is replaced: Ticket.TXT becomes
    // Ticket.pdf.
    ctx.sysvar.digitaal_archief_input_directory = archive.filePath("missing");
    ASSERT_TRUE(prt.printticket("L1", "FAST", "1", 2, "weeg", {}, 0, folder.filePath("Ticket.TXT")));
    EXPECT_TRUE(reports.prints.empty());
    EXPECT_EQ(reports.pdfs, QStringList{folder.filePath("Ticket.pdf")});

    // F8 previews in place of printing.
    reports.f8 = true;
    ASSERT_TRUE(prt.printticket("L1", "FAST", "1", 1));
    EXPECT_EQ(reports.previews.size(), 1);
    EXPECT_TRUE(reports.prints.empty());
}

TEST_F(TicketPrintTest, AnArchivePdfThatFailsLeavesNoArchiveEntryAndTheTicketStillPrints)
{
    archiving(true);
    reports.failPdf = true;
    // Filing is a side step: its failure must not cost the driver the paper ticket. The weighing
    // keeps an empty archive id, so it never points to a document that does not exist.
    ASSERT_TRUE(prt.printticket("L1", "FAST", "1", 1));
    EXPECT_EQ(reports.prints.size(), 1);
    EXPECT_TRUE(prt.wg[weeg::wg_archief_id].isEmpty());
    EXPECT_TRUE(QDir(archive.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(TicketPrintTest, TextTicketsGoToTheSerialPortTheParallelPortOrTheIndicator)
{
    SimulatedIndicator printer;
    ctx.appl.serialports = "2=" + printer.device();
    // The fixture's host was made without serial ports, so this part needs its own host, bridge
    // and printing object. The copied ticket maker still reads the fixture's port and text.
    ReferenceHost serialHost("2=" + printer.device());
    serialHost.ticketMaker = host.ticketMaker;
    Weighbridge serialBridge{ctx, serialHost};
    KivPrtCom serialPrt{serialBridge, reports};
    serialPrt.current = prt.current;

    ticketInit = QString("9600,n,8,1");
    ticketPort = "COM2";
    ticketText = "Netto 980 kg\r\n";
    ASSERT_TRUE(serialPrt.printticket("L1", "P", "1", 2));
    // The bytes arrive through the event loop, so the test must let it run. The simulated device
    // splits at line feeds and drops the carriage return, so two copies show as two lines.
    EXPECT_TRUE(SimulatedIndicator::waitFor([&] { return printer.lines.size() >= 2; }));
    EXPECT_THAT(printer.lines, testing::ElementsAre("000123 Netto 980 kg", "000123 Netto 980 kg"));

    // A parallel port prints one copy.
    QTemporaryDir lpt;
    // Here LPT1 stands for an ordinary file that can be read back. The port is given in lower case
    // to show that case does not matter.
    ctx.appl.serialports = "LPT1=" + lpt.filePath("lp0");
    ticketPort = "lpt1";
    ASSERT_TRUE(prt.printticket("L1", "P", "1", 3));
    QFile device(lpt.filePath("lp0"));
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    EXPECT_EQ(device.readAll(), "000123 Netto 980 kg\r\n");
    EXPECT_TRUE(QFile::exists(folder.filePath("ticket.prn")));

    // An indicator's printer port: the request waits for the weighbridge program, which marks the ticket done.
    for (const auto& [port, indicator, address] :
         std::vector<std::tuple<QString, int, int>>{{"GSE", 0, 1}, {"GSE", 4, 4}, {"GSE3", 4, 3}}) {
        // "GSE" alone takes the address from the indicator argument, with 0 becoming 1; a digit in
        // the port wins over it, so "GSE3" with indicator 4 goes to 3. Clearing first ensures that
        // the request checked is from this call. The print returns true while TicketOK stays
        // false, because the request is still waiting.
        bridge.GSE.clearrequest(address);
        ticketPort = port;
        ASSERT_TRUE(prt.printticket("L1", "P", "1", 2, "weeg", {}, indicator)) << port.toStdString();
        EXPECT_FALSE(prt.TicketOK);
        EXPECT_EQ(bridge.GSE.Requests[address].code, "PRT") << port.toStdString();
        EXPECT_EQ(bridge.GSE.Requests[address].data[0].toString(), "000123 Netto 980 kg\r\n");
        EXPECT_EQ(bridge.GSE.Requests[address].data[1].toInt(), 2);
    }
}

// A parallel port that the PC's list maps to a print queue gets the ticket file raw, through a stand-in for `lp`
// that keeps what it was given.
TEST_F(TicketPrintTest, AParallelPortOnAPrintQueueGetsTheTicketFileRawThroughLp)
{
    QTemporaryDir bin;
    QFile lp(bin.filePath("lp"));
    ASSERT_TRUE(lp.open(QIODevice::WriteOnly));
    // The script writes its arguments one per line, then lets an empty loop leave the last one,
    // the ticket file, in "last" and copies that file. The second argument is the queue name; for
    // Kapot it complains on standard error and exits with 1.
    lp.write("#!/bin/sh\n"
             "here=$(dirname \"$0\")\n"
             "printf '%s\\n' \"$@\" > \"$here/args\"\n"
             "for last; do :; done\n"
             "if [ \"$2\" = Kapot ]; then echo 'lp: The printer or class does not exist.' >&2; exit 1; fi\n"
             "cp \"$last\" \"$here/printed\"\n");
    // Closed before use so that the whole script is on disk when it is run; it also needs the
    // execute permission set next.
    lp.close();
    lp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // Putting the folder in front makes this lp found before the system's. Up to the reset at the
    // end the test uses EXPECT only, as a failing ASSERT would return with PATH still changed.
    qputenv("PATH", bin.path().toLocal8Bit() + ":" + path);
    // A file that is not there reads as empty, so a script that never ran shows up as a failed
    // comparison.
    const auto read = [&](const QString& name) {
        QFile file(bin.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    ctx.appl.serialports = "LPT2=Weegbrug";
    ticketInit = QString("9600,n,8,1");
    ticketPort = "LPT2";
    ticketText = "Netto 980 kg\r\n";
    EXPECT_TRUE(prt.printticket("L1", "P", "1", 3));
    // The "--" ends the options, so the file's path cannot be taken for one.
    EXPECT_EQ(read("args"), "-d\nWeegbrug\n-o\nraw\n--\n" + prt.ticketFile().toLocal8Bit() + "\n");
    EXPECT_EQ(read("printed"), "000123 Netto 980 kg\r\n") << "one copy, whatever was asked";

    // A failing lp makes the print false, and what it wrote on standard error reaches the user.
    ctx.appl.serialports = "LPT2=Kapot";
    EXPECT_FALSE(prt.printticket("L1", "P", "1", 1));
    EXPECT_TRUE(prt.TicketOK);
    EXPECT_THAT(prompt.lastText().toStdString(), testing::HasSubstr("The printer or class does not exist."));
    qputenv("PATH", path);
}

/// The report engine's side: the ticket layout in the dossier, the PC's folder printer as its print queue.
class EngineTicketTest : public TicketPrintTest {
protected:
    EngineTicketTest()
    {
        const QDir dossier(firm.dossier().folder());
        // The folder must exist first, since QFile::copy does not create it.
        dossier.mkpath("REPORTS");
        QFile::copy(ORBELIN_DEVICE_LAYOUTS "/weegticket.json", dossier.filePath("REPORTS/weegticket.json"));
        ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "K1").set(klpx::kl_nam, "Bouwmaterialen Peeters"));
        auto weighing = *ctx.db.find(weeg::tag::nr, {QString("000123")});
        weighing.set(weeg::wg_netto, Decimal(980));
        ctx.db.save(weighing);
        // The copy with the net weight is what the engine prints; the base fixture's prt keeps the
        // weighing as it was before.
        enginePrt.current = weighing;
        // Replaces the base fixture's maker: it returns the name of a layout, not the ticket's
        // text, with the folder printer as port and 1 as tray.
        host.ticketMaker = [](const QString&, const QString&, const QString&, QString& port, Value& init, QString&,
                              const QString&, const db::Row&) {
            port = report::Printers::folderPrinter;
            init = Decimal(1);
            return QString("weegticket");
        };
    }
    // pdftotext writes to standard output for "-". Simplifying turns runs of spaces and line ends
    // into one space, so "K1 Bouwmaterialen Peeters" is found however far apart the columns stand.
    static QString text(const QString& pdf)
    {
        return QString::fromUtf8(runProcess({"pdftotext", {"-layout", pdf, "-"}}).output).simplified();
    }
    QStringList queued() const { return QDir(queue.path()).entryList(QDir::Files, QDir::Name); }
    // The receiver is a throwaway object, so the key can only be noticed by something that sees
    // the events of the whole application. sendEvent delivers at once, so the key counts as the
    // last one when this returns.
    static void press(Qt::Key key)
    {
        QObject anywhere;
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&anywhere, &event);
    }

    QTemporaryDir queue;
    // Must come after the queue folder whose path it takes, and before enginePrt, which refers to
    // it.
    EngineTicketReports engine{firm.dossier().folder(), report::Printers(queue.path())};
    KivPrtCom enginePrt{bridge, engine};
};

TEST_F(EngineTicketTest, CopiesReachThePrintQueueOneByOneAndTheFirstIsFiledAsTheTicketReads)
{
    archiving(true);
    ctx.sysvar.printcopies = true;
    ASSERT_TRUE(enginePrt.printticket("L1", "FAST", "1", 2));
    EXPECT_EQ(queued(),
              QStringList({"weegticket (lade 1, kopie 1 van 2).pdf", "weegticket (lade 1, kopie 2 van 2).pdf"}));
    const QString id = enginePrt.wg[weeg::wg_archief_id];
    ASSERT_FALSE(id.isEmpty());
    const QString filed = text(archive.filePath((id + ".pdf").toLower()));
    EXPECT_THAT(filed.toStdString(), testing::HasSubstr("Weegticket 000123"));
    EXPECT_THAT(filed.toStdString(), testing::HasSubstr("K1 Bouwmaterialen Peeters"));
    EXPECT_THAT(filed.toStdString(), testing::HasSubstr("980 kg"));

    // A PDF asked for replaces the paper.
    ASSERT_TRUE(enginePrt.printticket("L1", "FAST", "1", 1, "weeg", {}, 0, folder.filePath("Ticket.TXT")));
    // Still the two files of the run before: the PDF asked for added nothing to the queue.
    EXPECT_EQ(queued().size(), 2);
    EXPECT_THAT(text(folder.filePath("Ticket.pdf")).toStdString(), testing::HasSubstr("Weegticket 000123"));
}

TEST_F(EngineTicketTest, F8AsTheLastKeyGivesAPreviewAndAKeyEndsTheWaitBetweenCopies)
{
    QStringList previewed;
    engine.showPreview = [&](const report::Job& job) { previewed << job.layout; };
    press(Qt::Key_F8);
    ASSERT_TRUE(enginePrt.printticket("L1", "FAST", "1", 1));
    EXPECT_EQ(previewed, QStringList{"weegticket"});
    EXPECT_TRUE(queued().isEmpty());
    // Another key takes the place of F8 as the last one, so the same call prints again.
    press(Qt::Key_Return);
    ASSERT_TRUE(enginePrt.printticket("L1", "FAST", "1", 1));
    EXPECT_EQ(queued().size(), 1);

    QElapsedTimer waited;
    waited.start();
    // The key can only arrive if the wait handles events. A wait that ignored it would last 30
    // seconds, far beyond the 5 allowed below.
    QTimer::singleShot(50, [] { press(Qt::Key_Space); });
    engine.waitBetweenCopies(30);
    EXPECT_LT(waited.elapsed(), 5000);
}

TEST_F(EngineTicketTest, TheDriverProgramPrintsTheTicketOfAWeighing)
{
    const QString driver = QCoreApplication::applicationDirPath() + "/orbelin-weighbridge";
    const QString pdf = folder.filePath("driver.pdf");
    // A separate process shares none of the fixture's objects: it has just the dossier's folder
    // and the weighing's number, so the weighing and layout must be found there.
    const ProcessResult printed = runProcess({driver, {"ticket", firm.dossier().folder(), "000123", "--pdf", pdf}});
    ASSERT_TRUE(printed.ok()) << printed.error.toStdString();
    const std::string ticket = text(pdf).toStdString();
    EXPECT_THAT(ticket, testing::HasSubstr("Weegticket 000123"));
    EXPECT_THAT(ticket, testing::HasSubstr("K1 Bouwmaterialen Peeters"));
    EXPECT_THAT(ticket, testing::HasSubstr("980 kg"));

    // An unknown weighing must show in the exit status; the PDF of the first run still exists at
    // this path, so its presence would prove nothing.
    EXPECT_FALSE(runProcess({driver, {"ticket", firm.dossier().folder(), "999999", "--pdf", pdf}}).ok());
}

TEST_F(TicketPrintTest, ReadCommandTakesTheFirstEntryApartAndLeavesTheRest)
{
    // Each entry is a command, a semicolon, a printer and a bar. The first call cuts at the first
    // bar and splits "TICKET 12;P1" at the semicolon. On an empty buffer the printer is emptied
    // too, so P2 from the call before does not linger.
    prt.CommandBuffer = "TICKET 12;P1|HERDRUK;P2|";
    QString printer;
    EXPECT_EQ(prt.readcommand(printer), "TICKET 12");
    EXPECT_EQ(printer, "P1");
    EXPECT_EQ(prt.CommandBuffer, "HERDRUK;P2|");
    EXPECT_EQ(prt.readcommand(printer), "HERDRUK");
    EXPECT_EQ(printer, "P2");
    EXPECT_EQ(prt.readcommand(printer), "");
    EXPECT_EQ(printer, "");
    prt.Init();
    EXPECT_TRUE(prt.CommandBuffer.isEmpty());
}

} // namespace
} // namespace orbelin::test
