#pragma once

#include "core/context.h"
#include "messaging/email.h"
#include "platform/report/job.h"
#include "printing/output_types.h"
#include "printing/printer_settings.h"

#include <QSet>

#include <functional>
#include <memory>
#include <optional>

namespace orbelin::report {
class FileExport;
class Printers;
} // namespace orbelin::report

namespace orbelin::printing {

/// The document dialog and the list dialog share one run; they differ in a few steps.
enum class DialogKind { Document, List };

/// What a print dialog holds when it runs: the layout, the output, the printer of this PC and the copies.
struct PrintSettings {
    DialogKind kind = DialogKind::Document;
    /// The layout's bare name.
    QString rapport;
    bool labels = false;
    /// Key of this PC's printer row, of the flow and of the counter row with the mail texts.
    QString bestandscode = "LST";
    /// When set, the counter row whose letterhead flag file and mail output follow.
    QString bestandscode_email;
    /// Used for file and mail output when `factuur_mailen_ander_rapport` is on.
    QString rapport_mail;
    /// Pages: 0 in `van` is all of them, 0 in `tot` up to 999.
    int van = 0;
    int tot = 0;

    QString pprinter;
    int pcopies = 1;
    int plade = 0;
    QString pprinterenv;
    /// Chosen for this run; `pcopies` when not set or 0.
    std::optional<int> copies;

    bool headerlijst = false;
    bool printheader = false;
    bool printheader2 = false;
    /// When set, the letterhead of mailed documents, in place of the counter row's flag.
    std::optional<bool> email_printheader;
    /// Each copy is a run of its own, which the layout tells apart by `PV_Copie`.
    bool printcopies = false;
    /// No printer set-up: the print goes out without letterhead, tray or page set-up.
    bool nodriver = false;
    bool docflow = false;
    std::vector<FlowStep> flow;

    Output output = Output::Printer;
    /// The type code and the destination code of file output; the dialog's `init_lumet` starts them at "PDF" and "O".
    QString sel_outputtype;
    QString sel_outputdestination;
    /// A file named in advance, kept across runs only for a direct run into a file.
    QString sel_outputfile;
    bool keepOutputFile = false;
    /// The name of an opened or mailed file, in place of the layout's.
    QString bijlage_naam;
    /// Started without the dialog: no confirmations and no "nothing to print".
    bool directcloseparameter = false;
    /// No archive copy and no automatic copy from a document dialog; a list dialog has no such switch.
    bool digitaal_archief_niet_aanmaken = false;
    bool summary = false;
    /// The run prints only the row that the print cursor stands on.
    bool nodetail = false;
    /// That row is the first; when off, the one the print data says it stands on.
    bool gotop = true;
    bool pagbereken = false;
    /// Joins runs into one file: while it is on, a run to a file leaves the file open for the next run and ends without
    /// a page eject, so that the next run goes on on its last page; the run with it off completes the file and mails,
    /// shows or announces it.
    bool print_bestand_noeject = false;
    /// The file held open between joined runs, and its path; null when none.
    std::shared_ptr<report::FileExport> print_bestand_lumet;
    QString print_bestand_filename;
    /// Overrides the layout's bands, for list dialogs that offer them.
    std::optional<bool> titleOnNewPage;
    std::optional<bool> printSummary;
    std::optional<bool> summaryOnNewPage;

    /// The copies that each document of a run gets: those chosen, else (none chosen, or 0) the stored ones, of which 0
    /// counts as one.
    int copiesInForce() const;
    /// "header", "header2", "headlst" or nothing, as the flags say.
    QString letterhead() const;
};

/// The rows and values of what is to be printed.
struct PrintSource {
    report::Data data;
    /// The number of the last row, for `PV_LastRec` of a document; a list's run counts its rows itself.
    qint64 lastRecord = 0;
    /// The row, from 0, that the print cursor stands on: what a run over one row prints when `gotop` is off.
    qint64 currentRow = 0;
    /// The dossier folder whose `USER` and `REPORTS` hold the layouts; the program's own layouts only when empty.
    QString layoutFolder;
    /// Names the job, and the file of the PDF folder printer; the layout's name when empty.
    QString title;
};

/// Gives a list that totals documents of several currencies what it needs to total them in the standard currency at
/// each document's own rate: `stfrank` (the rate multiplies in a dossier in francs, divides in one in euros) and
/// `stmunt`, the standard currency's name.
void setStandardCurrency(const Context& ctx, PrintSource& source);

/// When and how a run asks for the archive copy of a print.
struct ArchiveCall {
    /// The pass of the run, from 1.
    int pass = 1;
    /// What `Tresk_logging` answered before the print: whether the archive is cleaned of same-named documents first.
    bool cleanFirst = true;
    /// Off for a list's mail, which makes only the automatic copy.
    bool archive = true;
};

/// What the run needs of the windows, given by the dialog.
struct PrintHooks {
    /// Shows the job in the preview window of the report export; answers with how it went.
    std::function<report::Outcome(const report::Job& job, bool modal)> preview;
    /// Shows the job in the report engine's own preview, which is always modal (the setting `__print_preview_eigen`).
    std::function<report::Outcome(const report::Job& job)> ownPreview;
    /// The file that the user names, starting in `folder`; empty when cancelled.
    std::function<QString(const QString& folder, const QString& extension)> chooseFile;
    /// Shows a written file in the desktop's program for it.
    std::function<bool(const QString& path)> openFile;
    /// Asked once before the first pass goes to the printer: whether the archive is to be cleaned before its copy.
    std::function<bool()> Tresk_logging;
    /// Files a printed or mailed document in the archive and makes its automatic copy; the archive's own settings
    /// decide whether it does.
    std::function<void(const report::Job& job, const ArchiveCall& call)> archive;
};

enum class RunEnd {
    /// Nothing to print: the dialog is released when it closes after a run.
    NoData,
    /// Told to the user; the dialog stays.
    Failed,
    /// A print did not reach its printer, as the user was told; the rest of the run was made, the other copies and
    /// the archive copy too.
    PrinterFailed,
    /// The user stopped, in a save dialog or the compose form.
    Cancelled,
    Done,
};

struct RunResult {
    RunEnd end = RunEnd::Failed;
    /// The run reached its passes: there was data, and its copy of the layout was made.
    bool passesMade = false;
    /// What was written, for file and mail output.
    QString file;
    /// Each print that went to a printer.
    std::vector<PrinterJob> printed;
};

/// A page range of a report request: from `first` to `last`.
struct PageRange {
    int first = 1;
    int last = 9999;
};

/// The print dialog as it is without its window: its properties, the steps of its outputs and its print run. The
/// dialogs of the program's windows (`PrintDialog`) are this with their window; a test runs it as it is.
class PrintDialogCore {
public:
    PrintDialogCore(Context& ctx, DialogKind kind);
    virtual ~PrintDialogCore() = default;
    PrintDialogCore(const PrintDialogCore&) = delete;
    PrintDialogCore& operator=(const PrintDialogCore&) = delete;

    PrintSettings& settings() { return m_settings; }
    const PrintSettings& settings() const { return m_settings; }

    /// The recipient, subject and body of mail output.
    KivEmail oemail;
    /// What the run needs of the windows.
    PrintHooks hooks;

    /// The types and destinations of file output, which the file page's combos show; filled by `init_lumet`.
    std::vector<OutputType> tOutputTypes;
    std::vector<OutputDestination> tOutputDestination;
    /// The paper size that a stored page set-up is printed on; 9 keeps the stored one.
    int report_papersize = 9;
    /// The orientation that a stored page set-up is printed in: 1 upright, 2 on its side; 0 keeps the layout's.
    int report_orientation = 0;
    /// The print cursor of the run: the rows and values that its outputs print. Set by the run.
    std::optional<PrintSource> print_alias;
    /// What the layouts read while the run prints: the copy or pass being printed, and the number of the print
    /// cursor's last row.
    int PV_Copie = 1;
    qint64 PV_LastRec = 0;

    /// Fills the types and destinations of file output, and chooses "PDF" to open.
    void init_lumet();
    /// The request that the outputs run over the print cursor: the copy of the layout, a label layout whole and a
    /// report within the page range.
    report::Job rapport_command(const ReportCopy& copy, const PageRange& pages) const;
    /// False, after "Niets af te drukken" unless the run was started without the dialog, when the print cursor is
    /// missing or empty.
    bool controle_data();
    /// Writes this PC's printer, tray, copies, page set-up and the letterhead into the run's copy of the layout: the
    /// stored page set-up when there is one, else the printer's entry in the user's printer list. False after
    /// "Ongeldige printer", and without a word for a preview or a file on a PC without printers, which then keeps the
    /// layout's paper.
    bool setprinter(ReportCopy& copy, const report::Printers& printers);
    /// The preview of the request over the print cursor. False after telling why it could not be shown.
    bool print_scherm(const report::Job& request);
    /// The request over the print cursor into a file of the chosen type and destination: opened, named by the user or
    /// in advance, or mailed. `silent` writes a named file without telling so.
    RunEnd print_bestand(const report::Job& request, bool silent = false);
    /// Prepares the mail of a written file of the layout `rapport`: the counter row's letterhead flag, the recipient,
    /// subject and body, and, when this PC has a printer for mail (its "EML" row), the layout set up for that printer.
    /// True when it is to go.
    bool set_email(const QString& rapport);

    /// The print run over the rows and values given: checks them, copies the layout, makes the passes and sends
    /// each to the chosen output. Messages go to the user.
    RunResult printRun(const PrintSource& source, const report::Printers& printers);
    /// How the last run ended.
    const RunResult& lastRun() const { return m_result; }
    /// The run's copy of the layout, as the last run left it.
    const ReportCopy& reportCopy() const { return m_copy; }
    /// The layout as `set_email` last set it up for this PC's printer for mail; empty before.
    const ReportCopy& mailCopy() const { return m_mailCopy; }

    /// The names that a run of these settings reads from the rows, in small letters: those of its layout, of the layout
    /// for mail where that one goes, and of the letterheads, as the run plans them. "*" for a flat sheet, which holds
    /// every column, and when a layout does not load, so that the rows keep every column and the run itself says what
    /// is wrong.
    QSet<QString> namesRead(const PrintSource& source) const;

    /// The job that an output runs: the request with the print cursor and the run's values under it, and the copy's
    /// letterhead as the copy holds it then.
    report::Job overPrintCursor(const report::Job& request) const;

protected:
    /// What the layouts of a run over the rows in `data` read as `printForm.<name>`: the dialog's properties as they
    /// are when an output is made. A dialog with a window gives them; a value that the print data gives itself stays.
    virtual void printFormValues(report::Data&) const {}

    PrintSettings m_settings;

private:
    bool isList() const { return m_settings.kind == DialogKind::List; }
    /// `PV_LastRec` of a list: the number of the print cursor's last row, when the print reads it.
    qint64 lastRecordRead(const PrintSource& source) const;
    /// Copies the layout for the run; false after telling why it could not.
    bool copyLayout(const QString& name, const QString& folder);
    /// Pass `pass` of `passes`, each with `copies` copies. False when a print did not reach its printer; the others
    /// of the pass are still made.
    bool toPrinter(const report::Job& request, int pass, int passes, int copies);
    /// The archive copy of a pass, when the dialog makes them.
    void archive(const report::Job& request, const ArchiveCall& call);
    /// `copy` of `ofCopies` when each copy is a print of its own. False after telling that the printer did not take it.
    bool print(const report::Job& request, int copy = 0, int ofCopies = 0);
    /// Writes the file, or adds to the one held for joined runs.
    report::Outcome exportTo(const report::Job& job, const OutputType& type, const QString& path);
    RunEnd flatFile(const report::Job& job, bool silent);
    /// The counter row's letterhead flag for file and mail output.
    void takeMailHeader();
    /// The print cursor's data with the dialog's values that it does not give itself.
    report::Data withDialogValues(report::Data data) const;

    Context& m_ctx;
    const report::Printers* m_printers = nullptr;
    ReportCopy m_copy;
    ReportCopy m_mailCopy;
    /// The copies that each pass of the run prints; 0 outside a run.
    int m_copiesPerPass = 0;
    /// A print of the run did not reach its printer.
    bool m_printerFailed = false;
    /// What `Tresk_logging` answered before the first pass went to the printer.
    bool m_cleanFirst = true;
    /// The pages that the pass counted, for `PnPages`.
    std::optional<int> m_pages;
    RunResult m_result;
};

/// What every layout can read besides its rows: the settings, the firm's name and the general procedures.
report::Data contextData(Context& ctx);
/// Gives a print's data what it lacks of the context: the settings, the procedures, the firm's name and the language.
void addContext(report::Data& data, const report::Data& context);

/// Tells the clerk that `printer` did not take a print and why, in the user's language, while
/// `appl.print_melding_tonen` is on (printer output); silent otherwise.
void tellPrinterUnavailable(Context& ctx, const QString& printer, const QString& error);

/// The printers of this PC, with the folder printer when its folder is set.
report::Printers printersOf(Context& ctx);

} // namespace orbelin::printing
