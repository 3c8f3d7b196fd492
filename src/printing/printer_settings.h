#pragma once

#include "core/context.h"
#include "platform/db/row.h"
#include "platform/report/printers.h"
#include "platform/values/decimal.h"

#include <QString>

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

/// The installed printer that a stored name stands for: the same name in other letters, or for a name with "@TS" in
/// it, the first printer whose name begins with the same text up to the "@". A name that begins with "NT" and names
/// no printer is a network name as the printer list holds it, with two backslashes in place of "NT". Else the name as
/// it is.
QString installedPrinter(const QString& stored, const QStringList& installed);

/// The set-up of a print on paper: the installed printer that the job names, its tray and copies, and the paper as
/// `sysvar.papersize` says. Loads the user's printers when they are not loaded yet. Nothing, after "Ongeldige
/// printer", when the PC has no printer at all.
std::optional<report::PrinterSetup> RapSetPRT(Context& ctx, const report::Printers& printers, const PrinterJob& where);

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
