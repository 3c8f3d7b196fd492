#pragma once

#include "core/context.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace orbelin {

/// A printer that the user keeps, with what its driver says of its paper: a row of the list `tprinters`.
struct KeptPrinter {
    QString name;
    QString port;
    int paperSize = 0;
    /// Tenths of a millimetre.
    int paperLength = 0;
    int paperWidth = 0;

    bool operator==(const KeptPrinter&) const = default;
};

/// The printer scan of the program's windows: the printers that the user confirmed, or nothing when the scan was
/// closed without confirming it. See printing/forms/printer_scan.h.
struct PrinterScanAnswer {
    /// False when no scan could be shown, so that nobody waits for one.
    bool shown = false;
    std::optional<std::vector<KeptPrinter>> confirmed;
};
using PrinterScan = PrinterScanAnswer (*)(Context& ctx);

/// The 14 names of the paper trays, by the system's number from 1: the list `tlades`.
const QStringList& tlades();

/// Where the user's list of printers lives: the profile folder, else the temporary one.
QString printerListFile();

/// Writes the ticked printers, in the order given, one line each ended by CR LF. Throws `FileError` when the file
/// cannot be made.
void writePrinterList(const QString& path, const std::vector<KeptPrinter>& kept);

/// The printers of a list file's text: a line for each while three bytes or more remain, fields separated by ";".
/// At least one row, empty for an empty text.
std::vector<KeptPrinter> parsePrinterList(const QByteArray& text);

struct PrinterListLoad {
    /// A missing file brings up no scan, and a file that cannot be opened is not told.
    bool doNotShow = false;
    /// Between two tries to open the file; a second unless a test says otherwise.
    std::function<void()> pause;
};

/// Loads the user's printers into `ctx.ms.tprinters`. When the list file is missing and showing is allowed, the
/// printer scan makes it first, and comes back until the user confirms it; a list that could not be stored then serves
/// for this session as it was confirmed. The file is opened with up to 10 tries one second apart, each failure told in
/// a passing notice "retry open file " and the path; after the last "Error loading printer file", and the list holds
/// one empty row.
void loadPrinters(Context& ctx, bool doNotShow = false);
void loadPrinters(Context& ctx, const PrinterListLoad& options);

/// How the global settings hold a printer name: a network name's two leading backslashes as "NT".
QString heldPrinterName(const QString& name);

} // namespace orbelin
