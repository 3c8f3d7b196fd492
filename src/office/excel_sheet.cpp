#include "office/excel_sheet.h"

#include "core/appl.h"
#include "core/context.h"
#include "core/file_system.h"
#include "core/prompt.h"
#include "platform/files/cp1252.h"
#include "platform/files/whole_file.h"
#include "platform/files/workbook.h"

#include <QDir>
#include <QLocale>

#include <algorithm>

namespace orbelin::office {
namespace {

/// Spreadsheets count margins in points and workbooks store them in inches.
constexpr double pointsPerInch = 72;
/// The width that a spreadsheet gives a column of its own accord, in characters.
constexpr double usualWidth = 8.43;

/// The longest text that a spreadsheet takes in a formula as one piece, and the longest formula it takes.
constexpr qsizetype formulaPiece = 255;
constexpr qsizetype longestFormula = 8000;

/// A text field that a spreadsheet keeps as the text it is, whatever it looks like: "0012", "(12)", "€ 12", "1 jan",
/// "3 maart 2026" or "WAAR" read plainly become numbers, dates or truth values, each spreadsheet by its own language.
/// So a text is written as a formula of that text alone (`="0012"`), in pieces joined by "&" where it is long, which
/// every spreadsheet shows as the text. One that would start a formula gets an apostrophe in front instead, as the
/// usual guidance against formulas in exported data has it, so that nothing of the text runs on the reader's computer;
/// one that holds a double quote or a line break, or is longer than a formula may be, stays plainly quoted, for no
/// number, date or truth value is so, and the spreadsheets do not agree on a double quote inside a formula's text.
QString csvText(QString text)
{
    if (text.isEmpty())
        return text;
    if (QStringView(u"=+-@\t\r").contains(text.front()))
        text.prepend(u'\'');
    else if (!text.contains('"') && !text.contains('\n') && !text.contains('\r') && text.size() < longestFormula) {
        QStringList pieces;
        for (qsizetype at = 0; at < text.size(); at += formulaPiece)
            pieces << "\"\"" + text.mid(at, formulaPiece) + "\"\"";
        return "\"=" + pieces.join('&') + '"';
    }
    return '"' + text.replace("\"", "\"\"") + '"';
}

QString csvField(const Value& value, QChar decimalSign)
{
    const QLocale local = QLocale::system();
    QString text;
    switch (value.type()) {
    case ValueType::Number:
        return value.number().toString().replace('.', decimalSign);
    case ValueType::Date:
        return value.date().isValid() ? local.toString(value.date(), QLocale::ShortFormat) : QString();
    case ValueType::DateTime:
        return value.dateTime().isValid() ? local.toString(value.dateTime(), QLocale::ShortFormat) : QString();
    case ValueType::Logical:
        return value.logical() ? "TRUE" : "FALSE";
    case ValueType::Text:
        text = value.text();
        break;
    }
    return csvText(text);
}

} // namespace

void ExcelSheet::setCell(int row, int column, Value value)
{
    if (row >= 1 && column >= 1)
        m_cells[row][column] = std::move(value);
}

Value ExcelSheet::cell(int row, int column) const
{
    const auto line = m_cells.find(row);
    if (line == m_cells.end())
        return Value(QString());
    const auto found = line->second.find(column);
    return found == line->second.end() ? Value(QString()) : found->second;
}

void ExcelSheet::setRowBold(int row, bool bold)
{
    if (bold)
        m_boldRows.insert(row);
    else
        m_boldRows.remove(row);
}

void ExcelSheet::setColumnWidth(int column, double characters)
{
    if (column >= 1)
        m_widths[column] = characters;
}

int ExcelSheet::rows() const
{
    return m_cells.empty() ? 0 : m_cells.rbegin()->first;
}

int ExcelSheet::columns() const
{
    int last = 0;
    for (const auto& [row, cells] : m_cells)
        if (!cells.empty())
            last = std::max(last, cells.rbegin()->first);
    return last;
}

KivExcel::KivExcel(Context& context) : decimalSign(QLocale::system().decimalPoint().front()), ctx(context) {}

KivExcel::~KivExcel() = default;

void KivExcel::excel_new_sheet()
{
    xlsheet.emplace();
    if (!xlsheet_name.isEmpty())
        xlsheet->name = xlsheet_name;
    if (!kolom_titels.isEmpty()) {
        xlsheet->setRowBold(kolom_titels_rij_nr);
        const QStringList titles = kolom_titels.split(',');
        for (qsizetype i = 0; i < titles.size(); ++i)
            xlsheet->setCell(kolom_titels_rij_nr, int(i) + 1, Value(titles[i]));
    }
    if (!kolom_breedtes.isEmpty()) {
        const QStringList widths = kolom_breedtes.split(',');
        for (qsizetype i = 0; i < widths.size(); ++i)
            xlsheet->setColumnWidth(int(i) + 1, widths[i].trimmed().toDouble());
    }
}

QByteArray KivExcel::workbook() const
{
    const ExcelSheet& sheet = *xlsheet;
    Workbook book;
    book.setFont("Verdana", font_size);
    std::vector<double> widths;
    if (!sheet.widths().empty()) {
        widths.assign(std::size_t(std::max(sheet.widths().rbegin()->first, sheet.columns())), usualWidth);
        for (const auto& [column, width] : sheet.widths())
            widths[std::size_t(column - 1)] = width;
    } else {
        // Columns as wide as the spreadsheet makes them, not as their content.
        widths.assign(std::size_t(sheet.columns()), usualWidth);
    }
    book.startSheet(widths);
    if (!sheet.name.isEmpty())
        book.setSheetName(sheet.name);
    book.setOrientation(page_orientation == 2 ? Workbook::Orientation::Landscape : Workbook::Orientation::Portrait);
    book.setMargins(marge_left / pointsPerInch, marge_right / pointsPerInch, marge_top / pointsPerInch,
                    marge_bottom / pointsPerInch);
    const int rows = sheet.rows();
    const int columns = sheet.columns();
    for (int row = 1; row <= rows; ++row) {
        Workbook::Row cells;
        for (int column = 1; column <= columns; ++column)
            cells.push_back({.value = sheet.cell(row, column), .bold = sheet.isRowBold(row)});
        book.addRow(cells);
    }
    // A new workbook has a second, empty sheet.
    book.startSheet();
    return book.bytes();
}

QByteArray KivExcel::csvFile() const
{
    const ExcelSheet& sheet = *xlsheet;
    const QChar separator = decimalSign == ',' ? ';' : ',';
    const int rows = sheet.rows();
    const int columns = sheet.columns();
    QString text;
    for (int row = 1; row <= rows; ++row) {
        QStringList fields;
        for (int column = 1; column <= columns; ++column)
            fields << csvField(sheet.cell(row, column), decimalSign);
        text += fields.join(separator) + "\r\n";
    }
    return cp1252::encode(text);
}

void KivExcel::excel_create(const QString& path, bool csv)
{
    ctx.prompt.notice("Opstarten excel");
    excel_new_sheet();
    Excel_detail();
    const QString folder = ctx.appl.tempdir.isEmpty() ? QDir::tempPath() : ctx.appl.tempdir;
    const QString target = path.isEmpty() ? QDir(folder).filePath(UniqueFileName("excel") + ".xls") : path;
    try {
        writeFile(target, path.isEmpty() || !csv ? workbook() : csvFile());
    } catch (const FileError& error) {
        ctx.prompt.notice({});
        ctx.prompt.tell(error.message());
        return;
    }
    ctx.prompt.notice({});
    if (path.isEmpty())
        if (const OpenResult result = open(target); result != OpenResult::Opened)
            ctx.prompt.tell("Probleem met het openen van Excel\n" + openFailureText(result, target));
}

} // namespace orbelin::office
