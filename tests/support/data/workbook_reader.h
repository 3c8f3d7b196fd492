#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace orbelin::test {

/// The sheets of an `.xls` workbook (BIFF8 in its compound container), read back cell by cell: each sheet a table of
/// rows, each cell its text or the number it holds as written by `QString::number`; an empty cell is "". Fails the
/// running test, and gives what it read so far, when the file is not laid out as the format prescribes.
std::vector<std::vector<QStringList>> readWorkbook(const QString& path);

} // namespace orbelin::test
