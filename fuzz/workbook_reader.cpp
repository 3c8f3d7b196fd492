#include "fuzz_input.h"

#include "platform/files/workbook.h"
#include "platform/files/workbook_reader.h"

#include <map>

// Workbooks that another program wrote, in the older binary format: the container, the workbook's records and those
// of its first sheet. What reads keeps its bounds and gives rows of one width, and its values, written again by our
// own writer, read back as themselves.

namespace {

using namespace orbelin;

constexpr WorkbookBounds bounds{.mostBytes = 4 * 1024 * 1024, .mostCells = 200'000, .mostTextBytes = 4 * 1024 * 1024};

/// The cells that a sheet shows and that the writer writes as they are: no empty texts, and no days before March
/// 1900, on which the spreadsheet programs do not agree.
std::map<std::pair<int, int>, Value> kept(const WorkbookSheet& sheet)
{
    std::map<std::pair<int, int>, Value> cells;
    for (int row = 0; row < int(sheet.rows.size()); ++row)
        for (int column = 0; column < sheet.columns; ++column) {
            const Value& value = sheet.rows[row][column];
            if (value.isEmpty() && value.type() == ValueType::Text)
                continue;
            if (value.type() == ValueType::DateTime ||
                (value.type() == ValueType::Date && value.date() < QDate(1900, 3, 1)))
                continue;
            cells[{row, column}] = value;
        }
    return cells;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WorkbookSheet sheet;
    try {
        sheet = readFirstSheet(fuzz::bytesOf(data, size), bounds);
    } catch (const FileError&) {
        return 0;
    }
    if (qint64(sheet.rows.size()) * sheet.columns > bounds.mostCells || sheet.columns > Workbook::mostColumns)
        fuzz::broken("a sheet keeps within its bounds", QString::number(sheet.rows.size()));
    for (const std::vector<Value>& row : sheet.rows)
        if (int(row.size()) != sheet.columns)
            fuzz::broken("every row is as wide as the sheet", QString::number(row.size()));

    const auto cells = kept(sheet);
    Workbook again;
    try {
        again.startSheet();
        for (const std::vector<Value>& row : sheet.rows) {
            Workbook::Row written;
            for (const Value& value : row)
                written.push_back({.value = value.type() == ValueType::DateTime ? Value(QString()) : value});
            again.addRow(written);
        }
    } catch (const FileError&) {
        return 0;
    }
    const auto back = kept(readFirstSheet(again.bytes(), bounds));
    for (const auto& [place, value] : cells) {
        const auto found = back.find(place);
        if (found == back.end() || found->second != value)
            fuzz::broken("the values read back as themselves once written again",
                         QString("%1,%2: %3 / %4")
                             .arg(place.first)
                             .arg(place.second)
                             .arg(value.toString(), found == back.end() ? QString("-") : found->second.toString()));
    }
    // A day before March 1900 is written as text; nothing else comes back that was not read.
    for (const auto& [place, value] : back)
        if (!cells.contains(place)) {
            const Value& read = sheet.rows[place.first][place.second];
            if (read.type() != ValueType::Date)
                fuzz::broken("no value comes back that was not written", value.toString());
        }
    return 0;
}
