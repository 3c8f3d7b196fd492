/*
 * Prints weighbridge tickets, either as a report or as plain text for a port.
 * `KivPrtCom::printticket` has the host make the ticket, and the type of the initialisation value
 * that comes back picks the route. `printReport` goes through `TicketReports` to a printer, a
 * preview or a PDF, and may file a copy in the archive first. `printText` writes to a parallel,
 * serial or indicator port. `EngineTicketReports` does the report work with the report engine.
 * `TicketOK` tells that the handling of a ticket has ended, not that it was printed; that is the
 * return value.
 */
#include "devices/ticket_print.h"

#include "devices/device_link.h"

#include "core/appl.h"
#include "core/archive_log.h"
#include "core/context.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "devices/weighbridge.h"
#include "platform/db/database.h"
#include "platform/files/watched_folder.h"
#include "platform/report/export.h"
#include "platform/system/floating_point.h"
#include "platform/system/process.h"
#include "schema/klpx.h"
#include "schema/nrpx.h"
#include "schema/printers.h"
#include "schema/weeg.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTimer>
#include <QUuid>

namespace orbelin {

namespace {

/// Ends a wait at the first key press.
class KeyPressWatch : public QObject {
public:
    // The filter sits on the application object, so a key pressed in any window ends the wait. The
    // application must exist, which `waitBetweenCopies` checks first.
    explicit KeyPressWatch(QEventLoop& loop) : m_loop(loop) { QCoreApplication::instance()->installEventFilter(this); }
    ~KeyPressWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            m_loop.quit();
        // The key is only observed and still reaches the window it was meant for.
        return false;
    }

private:
    QEventLoop& m_loop;
};

/// Notes the last key that the program received.
class LastKeyWatch : public QObject {
public:
    explicit LastKeyWatch(int& key) : m_key(key) { QCoreApplication::instance()->installEventFilter(this); }
    ~LastKeyWatch() override
    {
        // This watch lives as long as the reports object, which may outlast the application.
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            m_key = static_cast<const QKeyEvent*>(event)->key();
        return false;
    }

private:
    int& m_key;
};

} // namespace

EngineTicketReports::EngineTicketReports(QString dossierFolder, report::Printers printers)
    : m_dossierFolder(std::move(dossierFolder)), m_printers(std::move(printers))
{
    // Without an application object there are no key events to follow, and `m_lastKey` keeps its
    // initial value.
    if (QCoreApplication::instance())
        m_keyWatch = std::make_unique<LastKeyWatch>(m_lastKey);
}

EngineTicketReports::~EngineTicketReports() = default;

// Makes a new job on each call, so a weighing changed between copies shows in the next one.
// Without a customer only the weighing's fields are set.
report::Job EngineTicketReports::job(const TicketRun& run) const
{
    report::Job job{.layout = run.report, .library = report::Library(m_dossierFolder)};
    job.data.set(run.weighing);
    if (run.customer)
        job.data.set(*run.customer);
    return job;
}

QString EngineTicketReports::print(const TicketRun& run, const report::PrinterSetup& setup)
{
    return m_printers.print(job(run), setup).error;
}

void EngineTicketReports::preview(const TicketRun& run)
{
    // With no preview callback set this does nothing, and `printReport` still counts the run as
    // printed.
    if (showPreview)
        showPreview(job(run));
}

QString EngineTicketReports::pdf(const TicketRun& run, const QString& path)
{
    return report::exportFile(job(run), report::Format::Pdf, path).error;
}

void EngineTicketReports::waitBetweenCopies(int seconds)
{
    // Returns at once for a zero or negative wait, and where no application exists to deliver
    // events.
    if (seconds <= 0 || !QCoreApplication::instance())
        return;
    // The loop is declared before the watch, so the filter is removed before the loop it refers to
    // is gone. Events go on being handled during the wait, and the key or the timer ends it,
    // whichever comes first.
    QEventLoop loop;
    KeyPressWatch watch(loop);
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
}

KivPrtCom::KivPrtCom(Weighbridge& bridge, TicketReports& reports)
    : wg(weeg::table), TicketOK(bridge.TicketOK), m_bridge(bridge), m_reports(reports)
{
}

void KivPrtCom::Init()
{
    CommandBuffer.clear();
    LastCommand.clear();
    LastPrinter.clear();
}

// Takes the first entry off the buffer. From "A;P1|B" it returns "A", sets the printer to "P1" and
// leaves "B". An entry without a semicolon clears the printer, and an empty buffer gives an empty
// command.
QString KivPrtCom::readcommand(QString& printer)
{
    const qsizetype end = CommandBuffer.indexOf('|');
    const QString entry = end < 0 ? CommandBuffer : CommandBuffer.left(end);
    CommandBuffer.remove(0, end < 0 ? CommandBuffer.size() : end + 1);
    const qsizetype split = entry.indexOf(';');
    printer = split < 0 ? QString() : entry.mid(split + 1);
    return split < 0 ? entry : entry.left(split);
}

QString KivPrtCom::ticketFile() const
{
    const Context& ctx = m_bridge.ctx;
    return QDir(ctx.appl.progdir.isEmpty() ? QDir::currentPath() : ctx.appl.progdir).filePath("ticket.prn");
}

bool KivPrtCom::printticket(const QString& layout, const QString& printer, const QString& ticketType, int copies,
                            const QString& weighingAlias, std::optional<db::Row> record, int indicator,
                            const QString& pdfFile)
{
    Context& ctx = m_bridge.ctx;
    // The record passed in goes first, then `current`, then an empty weighing. The choice stays in
    // `wg`, which the report route reads later.
    wg = record ? *record : current.value_or(db::Row(weeg::table));

    TicketOK = false;
    if (layout.isEmpty() || printer.isEmpty() || ticketType.isEmpty()) {
        // Nothing was printed, but the handling is over, so the flag is raised again on this early
        // way out too.
        TicketOK = true;
        return false;
    }
    ctx.prompt.notice("Decode Ticket");
    QString port;
    // Starts as text, so a host that leaves it alone gets the plain text route.
    Value initialisation = QString();
    QString paperSize;
    const QString ticket = m_bridge.host.PrintTicket(layout, printer, ticketType, port, initialisation, paperSize,
                                                     weighingAlias.isEmpty() ? "weeg" : weighingAlias, wg);
    ctx.prompt.notice("Done decoding Ticket");
    if (ticket.isEmpty()) {
        TicketOK = true;
        return false;
    }
    // A number means a report: `ticket` is then the report, `port` the printer's name and the
    // number its tray. Otherwise `ticket` is the text itself and the value holds the line
    // settings.
    if (initialisation.type() == ValueType::Number)
        return printReport(ticket, port, static_cast<int>(initialisation.number().toInt()), paperSize, copies, printer,
                           pdfFile);
    return printText(ticket, port, initialisation.text(), copies, indicator);
}

bool KivPrtCom::printReport(const QString& report, const QString& printerName, int tray, const QString& paperSize,
                            int copies, const QString& printerCode, const QString& pdfFile)
{
    Context& ctx = m_bridge.ctx;
    copies = std::max(1, copies);
    // The pause in seconds between copies; a printer code that has no row gives no pause.
    int interval = 0;
    if (const auto row = ctx.db.find(printers::tag::code, {printerCode}))
        interval = static_cast<int>((*row)[printers::prt_timeout].toInt());
    if (ctx.appl.debug) {
        ctx.prompt.tell("Printer: " + printerName);
        ctx.prompt.tell("Copies: " + QString::number(copies));
        ctx.prompt.tell("Tray: " + QString::number(tray));
    }
    // Copies are separate runs when the setting asks for it or when a pause must fit between them.
    // Three copies with a pause of 5 give three runs of one copy, with waits before the second and
    // third. Without either, one run asks the printer for three.
    const bool runPerCopy = ctx.sysvar.printcopies || interval > 0;
    report::PrinterSetup setup{.printer = printerName, .tray = tray, .copies = runPerCopy ? 1 : copies};
    setup.askPaperSize = !paperSize.isEmpty();
    const int runs = runPerCopy ? copies : 1;

    TicketRun run{report, wg, std::nullopt};
    run.customer = ctx.db.find(klpx::tag::code, {wg[weeg::wg_klt]});
    const auto series = ctx.db.find(nrpx::tag::nrcod, {QString("WEG")});
    // Archiving is off when the "WEG" row does not exist.
    const bool archiving = series && (*series)[nrpx::nr_tresk_output];

    ctx.appl.printcopy = 0;
    bool printed = false;
    for (int copy = 1; copy <= runs; ++copy) {
        ctx.appl.printcopy = copy;
        if (runPerCopy) {
            setup.copy = copy;
            setup.ofCopies = runs;
        }
        if (copy > 1 && interval > 0) {
            ctx.prompt.notice("Wait for printing next ticket ...");
            m_reports.waitBetweenCopies(interval);
            ctx.prompt.notice({});
        }
        // Archiving comes before the first output, so that this copy and the later ones are made
        // from the weighing that already has its archive number. If it fails, the weighing comes
        // back unchanged and printing goes on.
        if (copy == 1 && archiving) {
            const QString folder = ctx.sysvar.digitaal_archief_input_directory;
            if (!folder.isEmpty() && QFileInfo(folder).isDir())
                run.weighing = wg = archiveIn(folder, run);
        }
        // A file name goes before a preview, and a preview before the printer. An error ends the
        // remaining copies, but the result stays true when an earlier copy came out.
        if (!pdfFile.isEmpty()) {
            if (!printticket_pdf(run, pdfFile))
                break;
        } else if (m_reports.previewAsked()) {
            m_reports.preview(run);
        } else if (const QString error = m_reports.print(run, setup); !error.isEmpty()) {
            ctx.prompt.warn(error);
            break;
        }
        printed = true;
    }
    ResetFPU();
    TicketOK = true;
    // A ticket that no printer took, nor a file, counts as not printed.
    return printed;
}

// Works in a fixed order: draft PDF, archive entry, move to the final name, and only then the
// number in the weighing. A failure on the way warns and returns the weighing without a new
// number.
db::Row KivPrtCom::archiveIn(const QString& folder, const TicketRun& run)
{
    Context& ctx = m_bridge.ctx;
    db::Row weighing = run.weighing;
    // The PDF is made under a name of its own, beside the input folder so that the archive never takes it in half
    // written, and takes the name of its archive entry only once that entry exists: the archive never holds an entry
    // without its file, nor a file that no entry names.
    QString error;
    const QString draft = writeBeside(QDir(folder).filePath("weegticket.pdf"), [&](const QString& path) {
        error = m_reports.pdf(run, path);
        return error.isEmpty();
    });
    if (draft.isEmpty()) {
        // When the report gave no error of its own, the warning names the folder instead.
        ctx.prompt.warn("Weegticket niet gearchiveerd: " + (error.isEmpty() ? folder : error));
        return weighing;
    }
    const QString id = Update_Archief_Log(ctx,
                                          {.type = "WEG",
                                           .number = weighing[weeg::wg_nr],
                                           .party = weighing[weeg::wg_klt],
                                           .date = weighing[weeg::wg_datum],
                                           .journal = "WEG"},
                                          weighing[weeg::wg_archief_id]);
    // Named as every filed document is, so that the archive finds a reprint under the same name.
    const QString path = QDir(folder).filePath((id.trimmed() + ".pdf").toLower());
    if (id.isEmpty() || !moveIntoPlace(draft, path)) {
        // The draft lies outside the input folder under a temporary name, so nothing else would
        // clear it away.
        QFile::remove(draft);
        ctx.prompt.warn("Weegticket niet gearchiveerd in " + QDir::toNativeSeparators(path));
        return weighing;
    }
    weighing.set(weeg::wg_archief_id, id);
    // The row is read again and only the archive number is set, so other values in the weighing
    // passed in are not saved with it. A weighing that is not in the table has the number only in
    // the returned row.
    if (auto stored = ctx.db.find(weeg::tag::nr, {weighing[weeg::wg_nr]})) {
        stored->set(weeg::wg_archief_id, id);
        ctx.db.save(*stored);
    }
    return weighing;
}

bool KivPrtCom::printticket_pdf(const TicketRun& run, const QString& fileName)
{
    const QFileInfo info(fileName);
    // Only the last extension is replaced: "ticket.12.prn" becomes "ticket.12.pdf".
    const QString path = info.dir().filePath(info.completeBaseName() + ".pdf");
    if (const QString error = m_reports.pdf(run, path); !error.isEmpty()) {
        m_bridge.ctx.prompt.warn("Aanmaken van de PDF is mislukt: " + error);
        return false;
    }
    return true;
}

bool KivPrtCom::printText(const QString& ticket, const QString& port, const QString& settings, int copies,
                          int indicator)
{
    Context& ctx = m_bridge.ctx;
    ctx.prompt.notice("Serial Ticket");
    // The port is three letters and one digit: "COM2" gives type "COM" and number 2. "GSE" without
    // a digit, or with 0, takes the indicator passed in, or 1 when there is none.
    const QString type = port.left(3).toUpper();
    const QChar digit = port.size() > 3 ? port[3] : QChar();
    int number = digit.isDigit() ? digit.digitValue() : 0;
    if (type == "GSE" && number == 0)
        number = indicator > 0 ? indicator : 1;
    // Raised before the port is checked, so each refusal below leaves it true; only the "GSE"
    // branch lowers it again.
    TicketOK = true;
    if (number < 1 || number > 9)
        return false;
    if (type == "LPT") {
        // A parallel printer takes one copy, whatever was asked.
        const QByteArray bytes = ticket.toLatin1();
        // The ticket goes to this file first on both parallel routes, and a failure here stops
        // before the printer is reached.
        QFile file(ticketFile());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
            !file.flush()) {
            ctx.prompt.warn("Ticket niet geschreven: " + QDir::toNativeSeparators(ticketFile()));
            return false;
        }
        // Closed before `lp`, a separate process, reads the file by name.
        file.close();
        const QString device = portDevice(type + QString::number(number), ctx.appl.serialports);
        QString error;
        // A path is a device and gets the bytes directly; any other name is taken as a print
        // queue.
        if (device.startsWith('/')) {
            QFile out(device);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Append) || out.write(bytes) != bytes.size() || !out.flush())
                error = out.errorString();
        } else {
            // A print queue of its own takes the file as it stands.
            const ProcessResult lp = runProcess({"lp", {"-d", device, "-o", "raw", "--", ticketFile()}},
                                                {.timeout = std::chrono::seconds(30)});
            error = lp.error;
        }
        if (!error.isEmpty()) {
            ctx.prompt.warn(device + ": " + error);
            return false;
        }
        return true;
    }
    if (type == "COM") {
        ctx.prompt.notice("Sending Ticket");
        if (!m_bridge.host.sendSerialTicket(settings, number, ticket, copies)) {
            ctx.prompt.warn("Ticket niet verstuurd naar COM" + QString::number(number));
            return false;
        }
        return true;
    }
    if (type == "GSE") {
        // An accepted request leaves this false on return, since nothing here waits for the
        // indicator to print. A refused one ends the ticket, so the flag goes back up.
        TicketOK = false;
        if (!m_bridge.GSE.setrequest(number, "PRT", ticket, copies)) {
            TicketOK = true;
            return false;
        }
        return true;
    }
    // A port type other than these three prints nothing and gives no warning.
    return false;
}

} // namespace orbelin
