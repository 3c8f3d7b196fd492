#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace orbelin::report {
class Printers;
}

namespace orbelin::printing {

/// A printer that the user keeps, with what its driver says of its paper.
struct KeptPrinter {
    QString name;
    QString port;
    int paperSize = 0;
    /// Tenths of a millimetre.
    int paperLength = 0;
    int paperWidth = 0;

    bool operator==(const KeptPrinter&) const = default;
};

/// The 14 names of the paper trays, by the system's number from 1.
/// One of the named procedures that the program offers; nothing in the program calls it now.
const QStringList& tlades();

/// Where the user's list of printers lives: the profile folder, else the temporary one.
QString printerListFile();

/// The printers of this PC as the scan shows them, in the system's order.
std::vector<KeptPrinter> scanPrinters(const report::Printers& printers);

/// Writes the ticked printers, in the order given. Throws `FileError` when the file cannot be made.
void writePrinterList(const QString& path, const std::vector<KeptPrinter>& kept);

/// The kept printers, or nothing when the file is missing. At least one row, empty for an empty file.
std::optional<std::vector<KeptPrinter>> readPrinterList(const QString& path);

} // namespace orbelin::printing
