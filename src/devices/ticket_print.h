#pragma once

#include "platform/db/row.h"
#include "platform/report/printers.h"
#include "platform/values/value.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace orbelin {

struct Weighbridge;

/// One run of a ticket report: the report's name, the weighing and its customer.
struct TicketRun {
    QString report;
    db::Row weighing;
    std::optional<db::Row> customer;
};

/// How a ticket report reaches a printer, the screen or a PDF file.
class TicketReports {
public:
    virtual ~TicketReports() = default;
    /// Empty when the printer's queue took the ticket; else why not.
    virtual QString print(const TicketRun& run, const report::PrinterSetup& setup) = 0;
    virtual void preview(const TicketRun& run) = 0;
    /// Renders the ticket into a PDF file at 300 DPI. Empty when written; else why not.
    virtual QString pdf(const TicketRun& run, const QString& path) = 0;
    /// The user's last key was F8: a preview instead of paper.
    virtual bool previewAsked() const { return false; }
    /// Waits that many seconds between two copies; a key press ends the wait early.
    virtual void waitBetweenCopies(int seconds) = 0;
};

/// The ticket reports of the report engine, with the layouts of the dossier's library and the PC's printers. It notes
/// the last key that the program received, for the preview that F8 asks for.
class EngineTicketReports : public TicketReports {
public:
    EngineTicketReports(QString dossierFolder, report::Printers printers);
    ~EngineTicketReports() override;
    EngineTicketReports(const EngineTicketReports&) = delete;
    EngineTicketReports& operator=(const EngineTicketReports&) = delete;

    QString print(const TicketRun& run, const report::PrinterSetup& setup) override;
    void preview(const TicketRun& run) override;
    QString pdf(const TicketRun& run, const QString& path) override;
    bool previewAsked() const override { return m_lastKey == Qt::Key_F8; }
    void waitBetweenCopies(int seconds) override;

    /// Shows a preview; without one the preview prints nothing.
    std::function<void(const report::Job& job)> showPreview;

private:
    report::Job job(const TicketRun& run) const;

    QString m_dossierFolder;
    report::Printers m_printers;
    int m_lastKey = 0;
    std::unique_ptr<QObject> m_keyWatch;
};

/// The ticket of one weighing. The weighbridge program's `PrintTicket` turns layout, printer and ticket type into a
/// report for a printer of the PC (a number as the initialisation, the paper tray), or into the finished text for a
/// parallel port ("LPT<n>"), a serial port ("COM<n>") or an indicator's printer port ("GSE<n>"). The first copy of a
/// report is filed in the document archive when weighing tickets are archived.
class KivPrtCom {
public:
    KivPrtCom(Weighbridge& bridge, TicketReports& reports);

    /// The weighing being printed.
    db::Row wg;
    /// The current weighing of the weighbridge program, printed when `printticket` is given none.
    std::optional<db::Row> current;
    /// Print commands, each "command;printer|".
    QString CommandBuffer;
    QString LastCommand;
    QString LastPrinter;

    /// False while a ticket is under way: for an indicator's printer port until the weighbridge program marks it.
    bool& TicketOK;

    /// Prints one ticket; false when nothing was printed or handed over. `indicator` is the indicator of the weighing
    /// (0 when not known, as for a reprint); `pdfFile` asks for a PDF in place of paper.
    bool printticket(const QString& layout, const QString& printer, const QString& ticketType, int copies,
                     const QString& weighingAlias = "weeg", std::optional<db::Row> record = {}, int indicator = 0,
                     const QString& pdfFile = {});
    /// Renders a ticket report into `fileName` with the extension "pdf". False, after a message, when it failed.
    bool printticket_pdf(const TicketRun& run, const QString& fileName);
    /// Takes the first entry out of `CommandBuffer`: the command, and its printer through `printer`.
    /// It and Init() are named operations of the printer, for the host's print queue; nothing in the program calls
    /// them now.
    QString readcommand(QString& printer);
    void Init();

    /// The raw copy of a text ticket for a parallel port: "ticket.prn", sent to the port's device.
    QString ticketFile() const;

private:
    bool printReport(const QString& report, const QString& printerName, int tray, const QString& paperSize, int copies,
                     const QString& printerCode, const QString& pdfFile);
    bool printText(const QString& ticket, const QString& port, const QString& settings, int copies, int indicator);
    /// Files the first copy in the archive folder; the weighing with its archive id.
    db::Row archiveIn(const QString& folder, const TicketRun& run);

    Weighbridge& m_bridge;
    TicketReports& m_reports;
};

} // namespace orbelin
