#pragma once

#include "platform/files/file_error.h"
#include "platform/values/value.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace orbelin {

/// The cells of one sheet of an `.xls` workbook, row by row from the first row to the last that holds a cell, each
/// row as wide as the widest. An empty cell is the empty text.
struct WorkbookSheet {
    QString name;
    std::vector<std::vector<Value>> rows;
    int columns = 0;
};

/// Reads the first worksheet of a workbook in the binary format of the older spreadsheet programs (BIFF8, and BIFF5
/// as programs of before 1997 write it), which travels in a compound file. Numbers keep their value, a number that
/// its cell shows as a date becomes a date (with its time when the cell shows one), a logical value stays logical,
/// text is text, and a formula gives the result that the file keeps for it. Throws `FileError` for bytes that are no
/// such workbook, that break its structure, or that pass the bounds: a workbook stream of more than `mostBytes`,
/// more than `mostCells` cells with a value, texts of more than `mostTextBytes` in all.
struct WorkbookBounds {
    qint64 mostBytes = 64 * 1024 * 1024;
    qint64 mostCells = 2'000'000;
    qint64 mostTextBytes = 64 * 1024 * 1024;
};
WorkbookSheet readFirstSheet(const QByteArray& file, const WorkbookBounds& bounds = {});

} // namespace orbelin
