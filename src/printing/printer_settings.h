#pragma once

#include "core/context.h"
#include "platform/db/row.h"
#include "platform/report/layout.h"
#include "platform/report/printers.h"
#include "platform/values/decimal.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace orbelin::printing {

/// One entry of a print flow: so many copies on a paper type, with or without the letterhead.
struct FlowStep {
    QString paperType;
    int copies = 1;
    bool printheader = false;
    /// As the flow's list shows it.
    QString naam;
};

/// The printer of this PC for a file code, as a print dialog starts with it.
struct PrinterChoice {
    QString printer;
    int copies = 1;
    int tray = 0;
    /// KEY=VALUE lines of the page set-up; empty when none is stored.
    QString environment;
    /// The code's flow, when flows are in use and it has one.
    std::vector<FlowStep> flow;
};

/// This PC's row of `f_usset` for the code, else the system's default printer with one copy.
PrinterChoice loadprinter(Context& ctx, const report::Printers& printers, const QString& code);

/// The flow of a document code, in its order.
std::vector<FlowStep> readFlow(Context& ctx, const QString& code);
/// Puts these steps in place of the code's flow, in one transaction, so that two users who save at once leave one
/// of the two flows whole.
void saveFlow(Context& ctx, const QString& code, const std::vector<FlowStep>& steps);
/// "white (2 copies, hoofd)"
QString flowText(const QString& paperName, int copies, bool printheader);

/// Stores printer, tray, copies and page set-up for this PC and code, in the row that is made when missing.
/// Throws when the row cannot be written.
void savePrinterConfiguration(Context& ctx, const QString& code, const QString& printer, int tray, int copies,
                              const QString& environment);

/// Whether a printer chosen for this PC could be stored.
enum class PrinterStored { Yes, EditedElsewhere };

/// Stores the printer, tray and page set-up chosen for this PC and code, keeping its copies. A row that another
/// window is editing is left as it is.
[[nodiscard]] PrinterStored storePrinterChoice(Context& ctx, const QString& code, const QString& printer, int tray,
                                               const QString& environment);

/// This PC's row of `f_usset` for the code, made when missing.
db::Row printerSettingsRow(Context& ctx, const QString& code);
/// Stores the copies that this PC prints of the code, in the row that is made when missing.
void storeCopies(Context& ctx, const QString& code, int copies);

/// The counter row of a document code, made when missing.
db::Row documentCounter(Context& ctx, const QString& code);
/// Sets the last number drawn for a code. Under the counter's lock, so that a number that a user draws meanwhile is
/// not written over unseen: the row is written only when the number differs.
void storeLastNumber(Context& ctx, const QString& code, const Decimal& last);
/// Sets the fixed text of a document code.
void storeCounterText(Context& ctx, const QString& code, const QString& text);

/// A print on paper: where it goes, how many copies, with which letterhead.
struct PrinterJob {
    QString printer;
    int tray = 0;
    int copies = 1;
    bool printheader = false;
};

/// The prints that a flow makes of `copies`, on this PC's printers for its paper types. A paper type without a
/// printer here is passed over; copies beyond the flow's are not printed.
std::vector<PrinterJob> walkFlow(Context& ctx, const std::vector<FlowStep>& flow, int copies);

/// The run's own copy of a layout, with the printer set-up written into it: the print's paper, its letterhead, and
/// the printer, tray and copies of a print on paper. The layout file itself is never changed.
struct ReportCopy {
    /// The layout's bare name.
    QString name;
    /// The dossier folder whose `USER` and `REPORTS` hold it and its letterheads.
    QString folder;
    /// The run's private copy; its paper is what the printer set-up wrote.
    std::shared_ptr<report::Layout> layout;
    /// The layout laid over every page; none when empty.
    QString letterhead;
    /// The printer text: KEY=VALUE lines, each ended by CR LF, as the last set-up wrote them.
    QString printerText;
    /// What a print on paper is given, as the printer text says.
    report::PrinterSetup printer;
};

/// What `RapSetPRT` takes besides printer, tray, copies and the letterhead flag.
struct RapSetPRTOptions {
    /// The header of lists, `headlst`, when no header report is named.
    bool headerlijst = false;
    /// A paper size number that wins over the printer list's; 0 takes the list's.
    int paperSize = 0;
    /// The header report to lay over the pages; given, it wins over `headerlijst`.
    QString headerReport;
};

/// The paper of a paper size number as the printer lists number them (9 is A4, 11 A5, 1 Letter), upright, in
/// millimetres; nothing for 0 or a number that names no standard size.
std::optional<QSizeF> paperOfSize(int number);

/// Writes the printer set-up into the copy from the printer's entry in the user's printer list (loaded when it is not
/// yet): printer, port, tray, copies, and, while `sysvar.papersize` is on, the paper: the size passed, else the
/// list's standard size, else its length and width, else its size number. The copy keeps the orientation of its own
/// text, or of its layout. The letterhead is laid over when the flag is set, and removed when not. False, after
/// "Ongeldige printer", when the PC has no printer at all: the copy is not touched.
bool RapSetPRT(Context& ctx, const report::Printers& printers, ReportCopy& copy, const PrinterJob& where,
               const RapSetPRTOptions& options = {});

/// The printer text of a stored page set-up for `copies`: "COPIES=" first, then the stored lines in their order, with
/// the paper size put in unless it is 9, the orientation put in when given, and the stored copies left out.
QString storedPrinterText(const QString& environment, int copies, int paperSize, std::optional<int> orientation);

/// Writes a stored page set-up into the copy in place of one built from the printer list: the stored lines as
/// `storedPrinterText` makes them, on the printer named, with the header report laid over when one is named.
void RapSetPRT9(Context& ctx, const report::Printers& printers, ReportCopy& copy, const QString& printer, int copies,
                const QString& headerReport, const QString& environment, int paperSize, int orientation);

/// Puts only another copy count into the copy's printer text.
void RapSetPRT2(ReportCopy& copy, int copies);

/// The installed printer that a stored name stands for: the same name in other letters, or for a name with "@TS" in
/// it, the first printer whose name begins with the same text up to the "@". A name that begins with "NT" and names
/// no printer is a network name as the printer list holds it, with two backslashes in place of "NT". Else the name as
/// it is.
QString installedPrinter(const QString& stored, const QStringList& installed);

/// The text of a paper type with its printer: "Wit op Magazijn, lade 2", or "Wit (niet gedefineerd)".
QString dspnaam(const QString& name, const QString& printer, int tray);

/// A paper type as the definition form edits it: the shared name with this PC's printer.
struct PaperType {
    /// Empty for a new one.
    QString id;
    QString naam;
    QString printer;
    int tray = 0;
    /// The name as it was read, so that only a rename here is written to the shared row.
    QString readName;
};

/// The shared paper types by name, each with this PC's printer when it has assigned one.
std::vector<PaperType> readPaperTypes(Context& ctx);
/// Saves the list in one transaction. A new type gets its identifier; the shared name is written only when it was
/// renamed here, so that this PC does not undo another's rename.
void savePaperTypes(Context& ctx, std::vector<PaperType>& types);
/// Removes a paper type, from every PC; a flow that names it shows it as removed and prints nothing on it.
void removePaperType(Context& ctx, const QString& id);
/// The shared name of a paper type; empty when it is gone.
QString paperTypeName(Context& ctx, const QString& id);

} // namespace orbelin::printing
