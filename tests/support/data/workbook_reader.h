#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace orbelin::test {

/// The sheets of an `.xls` workbook (BIFF8 in its compound container), read back cell by cell: each sheet a table of
/// rows, each cell its text or the number it holds as written by `QString::number`; an empty cell is "". Fails the
/// running test, and gives what it read so far, when the file is not laid out as the format prescribes.
std::vector<std::vector<QStringList>> readWorkbook(const QString& path);

/// How the cells of a sheet look, read back from the workbook's fonts, formats, styles and palette.
struct SheetLooks {
    /// By address ("C1"), of every cell written: font and size, then "bold", "centred", "right", "fill #RRGGBB" and
    /// "format ..." where they apply, joined by ", ".
    std::map<QString, QString> cells;
    /// The joined ranges, as "C1:O1".
    QStringList merged;
    /// "portrait", "landscape", or empty where the sheet does not say.
    QString orientation;
    /// "left", "right", "top" and "bottom" in inches, where the sheet gives them.
    std::map<QString, double> margins;
    /// The width of each column given, in characters.
    std::map<int, double> widths;
};
std::vector<SheetLooks> readWorkbookLooks(const QString& path);

} // namespace orbelin::test
