/*
 * Turns the first sheet of a workbook into a table file and gives back what that table holds. The
 * whole sheet is in memory before a field is chosen, because a field's type and width depend on
 * every value of its column. The records are committed first and read back afterwards, so the
 * result carries the table's field types and rounding, not the cells as they stood in the sheet.
 */
#include "core/workbook_import.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "platform/files/paths.h"
#include "platform/files/table_file.h"
#include "platform/files/whole_file.h"
#include "platform/files/workbook_reader.h"
#include "platform/values/clock.h"

#include <QDir>
#include <QFileInfo>

namespace orbelin {
namespace {

/// The widest text field that the table takes, and the widest number.
constexpr int widestText = 254;
constexpr int widestNumber = 20;
constexpr int mostDecimals = 10;

QString columnName(int column)
{
    QString name;
    // Columns count from 0: 25 is Z and 26 is AA. Column 255 gives 255 / 26 - 1 = 8, an I, and 255
    // % 26 = 21, a V, so IV. Two letters suffice up to 701, which is ZZ.
    if (column >= 26)
        name += QChar('A' + column / 26 - 1);
    return name + QChar('A' + column % 26);
}

/// The field that holds every value of a column.
TableField fieldFor(const WorkbookSheet& sheet, int column)
{
    // The three flags start true and fall at the first value of another type. `any` tells a column
    // of blanks apart, which would otherwise pass as numbers.
    bool numbers = true, dates = true, logicals = true, any = false;
    int whole = 1, decimals = 0, text = 1;
    for (const std::vector<Value>& row : sheet.rows) {
        const Value& value = row[column];
        if (value.type() == ValueType::Text && value.text().isEmpty())
            continue;
        any = true;
        numbers = numbers && value.type() == ValueType::Number;
        dates = dates && value.type() == ValueType::Date;
        logicals = logicals && value.type() == ValueType::Logical;
        const QString shown = value.type() == ValueType::Text ? value.text() : value.toString();
        text = std::max<int>(text, int(shown.size()));
        if (value.type() == ValueType::Number) {
            // `whole` counts the characters before the point, a minus sign included. The values
            // 12.5 and 100 give whole 3 and decimals 1, so the width below becomes 3 + 1 + 1 = 5,
            // with the point.
            const QString digits = value.number().toString();
            const qsizetype point = digits.indexOf('.');
            whole = std::max<int>(whole, int(point < 0 ? digits.size() : point));
            decimals = std::max<int>(decimals, int(point < 0 ? 0 : digits.size() - point - 1));
        }
    }
    const QString name = columnName(column);
    if (any && numbers) {
        decimals = std::min(decimals, mostDecimals);
        const int width = whole + (decimals > 0 ? decimals + 1 : 0);
        // A column too wide for a number field falls through to text, whose width was measured in
        // the same loop.
        if (width <= widestNumber)
            return {name, 'N', width, decimals};
    }
    if (any && dates)
        return {name, 'D', 8, 0};
    if (any && logicals)
        return {name, 'L', 1, 0};
    return {name, 'C', std::min(text, widestText), 0};
}

Value fieldValue(const Value& value, const TableField& field)
{
    if (field.type == 'C')
        return value.type() == ValueType::Text ? value : Value(value.toString());
    // `fieldFor` passes over empty texts, so one can still turn up in a column of another type; it
    // is stored as that type's empty value.
    if (value.type() == ValueType::Text)
        return Value::empty(field.valueType());
    if (field.type == 'N')
        return value.number().rounded(field.decimals);
    return value;
}

} // namespace

QString workbookTablePath(Context& ctx, const QString& workbook)
{
    return QDir(ctx.appl.tempdir).filePath(QFileInfo(workbook).completeBaseName() + ".dbf");
}

std::optional<std::vector<std::vector<Value>>> ExcelToArray(Context& ctx, const QString& workbook)
{
    const QString path = resolvePath(workbook, ctx.appl.progdir);
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    try {
        const QByteArray bytes = readFile(path);
        WorkbookSheet sheet;
        // The reader is given bytes without a file name, so its error is raised again with the
        // path for the message.
        try {
            sheet = readFirstSheet(bytes);
        } catch (const FileError& error) {
            throw FileError::reading(path, QString::fromStdString(error.what()));
        }
        std::vector<TableField> fields;
        for (int column = 0; column < std::max(sheet.columns, 1); ++column)
            fields.push_back(sheet.columns == 0 ? TableField{"A", 'C', 1, 0} : fieldFor(sheet, column));
        TableFile table = TableFile::create(workbookTablePath(ctx, path), fields, ctx.clock.today());
        {
            TableFile::Append append = table.append(ctx.clock.today());
            for (const std::vector<Value>& row : sheet.rows) {
                TableRecord record = table.blank();
                for (int column = 0; column < sheet.columns; ++column)
                    record.set(column, fieldValue(row[column], fields[column]));
                append.add(record);
            }
            append.commit();
        }
        std::vector<std::vector<Value>> rows;
        table.read(0, [&](const TableRecord& record) {
            std::vector<Value>& row = rows.emplace_back();
            for (int column = 0; column < int(fields.size()); ++column)
                row.push_back(record.value(column));
            return true;
        });
        return rows;
    } catch (const FileError& error) {
        ctx.prompt.warn(QString::fromStdString(error.what()));
        return std::nullopt;
    }
}

} // namespace orbelin
