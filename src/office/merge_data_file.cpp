/*
 * Exports merge rows to a .dbf table: field names and types are first fitted to the limits of that
 * format, then a file name that is not in use is sought, and the rows are appended and committed
 * together.
 */
#include "office/merge_data_file.h"

#include "core/appl.h"
#include "core/context.h"
#include "core/prompt.h"
#include "platform/files/file_in_use.h"
#include "platform/files/table_file.h"
#include "platform/values/clock.h"

#include <QDir>
#include <QSet>

#include <algorithm>

namespace orbelin::office {
namespace {

/// Table files allow names of ten characters: longer ones are cut, and made unique with a number.
std::vector<TableField> tableFields(const std::vector<MergeField>& fields)
{
    std::vector<TableField> result;
    QSet<QString> taken;
    for (const MergeField& field : fields) {
        QString name = field.name.left(10).toUpper();
        // The number replaces the tail, so the name stays within ten: a second "Description" after
        // "DESCRIPTIO" becomes "DESCRIPTI1", and a tenth duplicate would keep eight letters before
        // "10".
        for (int n = 1; taken.contains(name); ++n)
            name = field.name.left(10 - QString::number(n).size()).toUpper() + QString::number(n);
        taken.insert(name);
        switch (field.type) {
        case ValueType::Number:
            result.push_back({name, 'N', std::clamp(field.width, 1, 20), std::clamp(field.decimals, 0, 15)});
            break;
        case ValueType::Logical:
            result.push_back({name, 'L', 1, 0});
            break;
        case ValueType::Date:
            result.push_back({name, 'D', 8, 0});
            break;
        default:
            // Text and date-times both land here as characters. A width of 0 or less means the
            // widest column, 254, and 300 is cut to 254.
            result.push_back({name, 'C', field.width <= 0 ? 254 : std::min(field.width, 254), 0});
        }
    }
    return result;
}

} // namespace

QString writeMergeDataFile(Context& ctx, const MergeData& data, const QString& baseName)
{
    const QString folder = ctx.appl.tempdir.isEmpty() ? QDir::tempPath() : ctx.appl.tempdir;
    QString path = QDir(folder).filePath(baseName + ".dbf");
    // Tries "name.dbf", then "name1.dbf" up to "name999.dbf"; the bound keeps the search from
    // running on forever.
    for (int n = 1; isInUse(path) && n < 1000; ++n)
        path = QDir(folder).filePath(QString("%1%2.dbf").arg(baseName).arg(n));
    try {
        TableFile file = TableFile::create(path, tableFields(data.fields), ctx.clock.today());
        TableFile::Append append = file.append(ctx.clock.today());
        for (const std::vector<Value>& row : data.rows) {
            // Starting from a blank record, a row shorter than the field list leaves its remaining
            // fields blank.
            TableRecord record = file.blank();
            // A row never writes beyond the fields that the file has.
            for (std::size_t i = 0; i < std::min(row.size(), data.fields.size()); ++i)
                record.set(static_cast<int>(i), row[i]);
            append.add(record);
        }
        append.commit();
        return path;
    } catch (const FileError& error) {
        ctx.prompt.notice(error.message());
        return {};
    }
}

} // namespace orbelin::office
