#pragma once

#include "core/context.h"
#include "platform/report/job.h"
#include "printing/output_types.h"
#include "printing/printer_settings.h"

#include <functional>
#include <optional>

namespace orbelin {
class KivEmail;
}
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
    /// Chosen for this run; `pcopies` when not set.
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
    QString sel_outputtype = "PDF";
    QString sel_outputdestination = "O";
    /// A file named in advance, kept across runs only for a direct run into a file.
    QString sel_outputfile;
    bool keepOutputFile = false;
    /// The name of an opened or mailed file, in place of the layout's.
    QString bijlage_naam;
    /// Started without the dialog: no confirmations and no "nothing to print".
    bool directcloseparameter = false;
    bool summary = false;
    /// The run prints only the row that the print cursor stands on.
    bool nodetail = false;
    /// That row is the first; when off, the one the print data says it stands on.
    bool gotop = true;
    bool pagbereken = false;
    /// Joins runs into one file: while it is on, a run to a file leaves the file open for the next run, which goes on
    /// in it from a new page; the run with it off completes the file and mails, shows or announces it.
    bool print_bestand_noeject = false;
    /// The file held open between joined runs, and its path; null when none.
    std::shared_ptr<report::FileExport> print_bestand_lumet;
    QString print_bestand_filename;
    /// Overrides the layout's bands, for list dialogs that offer them.
    std::optional<bool> titleOnNewPage;
    std::optional<bool> printSummary;
    std::optional<bool> summaryOnNewPage;

    /// The copies that each document of a run gets: those chosen, else the stored ones; 0 counts as one.
    int copiesInForce() const;
    /// "header", "header2", "headlst" or nothing, as the flags say.
    QString letterhead() const;
};

/// The rows and values of what is to be printed.
struct PrintSource {
    report::Data data;
    /// The number of the last row, for `PV_LastRec`, when the caller knows it.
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

/// What the run needs of the windows, given by the dialog.
struct PrintHooks {
    /// Shows the job; answers with how it went.
    std::function<report::Outcome(const report::Job& job, bool modal)> preview;
    /// The file that the user names, starting in `folder`; empty when cancelled.
    std::function<QString(const QString& folder, const QString& extension)> chooseFile;
    /// Shows a written file in the desktop's program for it.
    std::function<bool(const QString& path)> openFile;
    /// Files a printed or mailed document in the archive; the archive's own settings decide whether it does.
    std::function<void(const report::Job& job, int pass)> archive;
};

enum class RunEnd {
    /// Nothing to print: the dialog is released when it closes after a run.
    NoData,
    /// Told to the user; the dialog stays.
    Failed,
    /// The user stopped, in a save dialog or the compose form.
    Cancelled,
    Done,
};

struct RunResult {
    RunEnd end = RunEnd::Failed;
    /// What was written, for file and mail output.
    QString file;
    /// Each print that went to a printer.
    std::vector<PrinterJob> printed;
};

/// One print: checks the data, makes the passes and sends each to the chosen output. Messages go to the user.
RunResult printRun(Context& ctx, PrintSettings& settings, KivEmail& oemail, const PrintSource& source,
                   const report::Printers& printers, const PrintHooks& hooks);

/// The names that a run of these settings reads from the rows, in small letters: those of its layout, of the layout
/// for mail where that one goes, and of the letterheads, as the run plans them. "*" for a flat sheet, which holds every
/// column, and when a layout does not load, so that the rows keep every column and the run itself says what is wrong.
QSet<QString> namesRead(Context& ctx, const PrintSettings& settings, const PrintSource& source);

/// The job of one pass, with the values that its layout can read.
report::Job passJob(Context& ctx, const PrintSettings& settings, const PrintSource& source, const QString& layout,
                    int pass);

/// What every layout can read besides its rows: the settings, the firm's name and the general procedures.
report::Data contextData(Context& ctx);
/// Gives a print's data what it lacks of the context: the settings, the procedures, the firm's name and the language.
void addContext(report::Data& data, const report::Data& context);

/// The printers of this PC, with the folder printer when its folder is set.
report::Printers printersOf(Context& ctx);

} // namespace orbelin::printing
