/*
 * Reads export and import definitions from the `expimp` rows and turns values into the text that
 * exported files hold. A definition is one head row plus the field rows in use, found by
 * normalised set and table name; without a head there is no definition. `numberFormatOf` supplies
 * a width and decimals that the fixed-width and delimited formatters can apply to a number, and
 * `headingLine` passes its captions through the delimited one too. The rest serves reading:
 * numbers at the start of a text, lines, script files by set, and field lists from a file's bytes.
 */
#include "exchange/definitions.h"

#include "core/appl.h"
#include "platform/db/database.h"
#include "platform/files/cp1252.h"
#include "platform/files/paths.h"
#include "platform/files/whole_file.h"
#include "platform/values/date_text.h"
#include "platform/values/fixed_text.h"
#include "platform/values/number_text.h"
#include "schema/expimp.h"

#include <QDir>

namespace orbelin::exchange {

namespace {

using namespace expimp;

QString tableName(const QString& table)
{
    return table.trimmed().toUpper();
}

int whole(const Decimal& number)
{
    return int(number.toInt());
}

QChar separatorOf(const QString& stored)
{
    return stored.isEmpty() || stored == " " ? QChar(';') : stored.front();
}

/// The rows of one kind for the set and table, in their stored order.
std::vector<db::Row> rowsOf(Context& ctx, const QString& set, const char* kind, const QString& table)
{
    return ctx.db.rows(db::Query(tag::code, {setName(set), QString(kind), tableName(table)}));
}

std::optional<db::Row> tableRow(Context& ctx, const QString& set, const char* kind, const QString& table)
{
    return ctx.db.first(db::Query(tag::code, {setName(set), QString(kind), tableName(table)}).where(ei_field == ""));
}

/// Line breaks in a value would begin a new record.
QString withoutLineBreaks(QString text)
{
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

QString shortDate(QDate date)
{
    return date.isNull() ? QString(8, u' ') : dateText(date, {.century = false});
}

/// Whether cutting `text` to `length` loses a digit before the decimal point.
bool losesWholeDigits(const QString& text, int length)
{
    for (qsizetype at = length; at < text.size(); ++at) {
        if (text[at] == u'.')
            return false;
        if (text[at].isDigit())
            return true;
    }
    return false;
}

} // namespace

QString setName(const QString& name)
{
    // "Web " and "WEB" are one set, and a blank name means the standard set, so a lookup never
    // asks for an empty set.
    const QString set = name.trimmed().toUpper();
    return set.isEmpty() ? standardSet : set;
}

void adoptUnnamedRows(Context& ctx)
{
    // This covers all tables at once. The lookups go by `setName`, which never yields an empty
    // name, so these rows would otherwise stay out of reach.
    ctx.db.update(table, ei_definitie == "", {db::assign(ei_definitie, standardSet)});
}

std::optional<ExportDefinition> readExportDefinition(Context& ctx, const QString& table, const QString& set)
{
    const std::optional<db::Row> head = tableRow(ctx, set, "ET", table);
    if (!head)
        return std::nullopt;
    // The stored type is clamped to 1 to 5, so 0, for none chosen, reads as type 1.
    ExportDefinition definition{
        .table = tableName(table),
        .set = setName(set),
        .type = FileType(std::clamp(whole((*head)[ei_filetype]), 1, 5)),
        .separator = separatorOf((*head)[ei_seperator]),
        .fileName = (*head)[ei_filename].trimmed(),
        .filter = (*head)[ei_filter].trimmed(),
        .filterForm = (*head)[ei_filterform].trimmed(),
        .update = (*head)[ei_upd].trimmed(),
        .append = (*head)[ei_append],
        .headings = (*head)[ei_kolomhoofden],
    };
    for (const db::Row& row : rowsOf(ctx, set, "EF", table)) {
        if (!row[ei_select])
            continue;
        QString expression = row[ei_expr].trimmed();
        if (expression.isEmpty())
            expression = row[ei_field].trimmed().toUpper();
        definition.fields.push_back({
            .comment = row[ei_comment].trimmed(),
            .expression = expression,
            .from = whole(row[ei_from]),
            .to = whole(row[ei_to]),
            .columnType = row[ei_fieldtype].isEmpty() ? QChar() : row[ei_fieldtype].toUpper().front(),
            .columnWidth = whole(row[ei_fieldlen]),
            .columnDecimals = whole(row[ei_fielddec]),
        });
    }
    return definition;
}

std::optional<ImportDefinition> readImportDefinition(Context& ctx, const QString& table, const QString& set)
{
    const std::optional<db::Row> head = tableRow(ctx, set, "IT", table);
    if (!head)
        return std::nullopt;
    // The key field is the part after the last dot of the main code, in capitals: "artikel.code"
    // gives "CODE", and a name without a dot is taken whole.
    ImportDefinition definition{
        .table = tableName(table),
        .set = setName(set),
        .type = FileType(std::clamp(whole((*head)[ei_filetype]), 1, 5)),
        .separator = separatorOf((*head)[ei_seperator]),
        .fileName = (*head)[ei_filename].trimmed(),
        .keyField = (*head)[ei_maincode].trimmed().section(u'.', -1).trimmed().toUpper(),
        .mainIndex = (*head)[ei_mainindex].trimmed(),
        .numbering = (*head)[ei_bstcode].trimmed(),
        .empties = (*head)[ei_delete],
    };
    for (const db::Row& row : rowsOf(ctx, set, "IF", table)) {
        if (!row[ei_select] || row[ei_field].trimmed().isEmpty())
            continue;
        definition.fields.push_back({
            .field = row[ei_field].trimmed().toUpper(),
            .expression = row[ei_expr].trimmed(),
            .from = whole(row[ei_from]),
            .to = whole(row[ei_to]),
            .sourceColumn = row[ei_veldnaam].trimmed(),
        });
    }
    return definition;
}

QString fileTypeCaption(FileType type)
{
    switch (type) {
    case FileType::FixedWidth:
        return "Text - vaste lengte";
    case FileType::Delimited:
        return "CSV - Komma gescheiden";
    case FileType::Table:
        return "DBF - DBase bestanden";
    case FileType::Spreadsheet:
        return "XLS - Excel bestanden";
    case FileType::Xml:
        return "XML - XML bestanden";
    }
    return {};
}

QString proposedExtension(FileType type)
{
    static const QString extensions[] = {".txt", ".csv", ".dbf", ".xls", ".xlm"};
    return extensions[std::clamp(int(type), 1, 5) - 1];
}

QString definitionPath(Context& ctx, const QString& fileName)
{
    return resolvePath(fileName.trimmed(), ctx.appl.progdir);
}

NumberFormat numberFormatOf(const db::Table& table, const QString& expression)
{
    const QString name = expression.trimmed().toUpper();
    // A blank must stop here: every field name starts with an empty text, so the search below
    // would pick the first field.
    if (name.isEmpty())
        return {};
    // An exact name wins. Otherwise the first field in table order that begins with the text is
    // taken, so "PRI" can find "PRIJS"; a calculation such as "PRIJS*2" matches none and keeps the
    // default format.
    const db::AnyField* chosen = table.findField(name);
    for (const db::AnyField* field : table.fields()) {
        if (chosen)
            break;
        if (QString::fromLatin1(field->name).toUpper().startsWith(name))
            chosen = field;
    }
    if (!chosen || chosen->type != ValueType::Number)
        return {};
    return {.width = chosen->width, .decimals = chosen->decimals};
}

QString fixedWidthText(const Value& value, int length, NumberFormat format)
{
    if (length <= 0)
        return {};
    switch (value.type()) {
    case ValueType::Text:
        // Line breaks become blanks one for one before padding and cutting, so the text fills
        // exactly `length` positions and the fields after it keep their place.
        return padRight(withoutLineBreaks(value.text()), length).left(length);
    case ValueType::Number: {
        QString text = fixedNumber(value.number(), format.width, format.decimals);
        if (text.size() < length)
            text = padLeft(text, length);
        // When the text is 1234 and the length 3, the digit 4 would fall off, so three asterisks
        // are written instead of the wrong number 123.
        return losesWholeDigits(text, length) ? QString(length, u'*') : text.left(length);
    }
    case ValueType::Date:
        return padRight(shortDate(value.date()), length).left(length);
    case ValueType::Logical:
        return padRight(value.logical() ? "Y" : "N", length).left(length);
    case ValueType::DateTime:
        break;
    }
    return QString(length, u' ');
}

QString delimitedText(const Value& value, NumberFormat format, QChar separator)
{
    QString text;
    switch (value.type()) {
    case ValueType::Text:
        text = value.text().trimmed();
        break;
    case ValueType::Number:
        text = fixedNumber(value.number(), format.width, format.decimals).trimmed();
        break;
    case ValueType::Date:
        text = shortDate(value.date());
        break;
    case ValueType::Logical:
        text = value.logical() ? "Y" : "N";
        break;
    case ValueType::DateTime:
        break;
    }
    text = withoutLineBreaks(text);
    // Values are not quoted, so a separator inside one would shift the columns after it: with ";"
    // the text "bout;M8" becomes "bout M8". For the separator C the replacement is left out, as it
    // would blank each capital C in the text.
    if (separator != u'C')
        text.replace(separator, u' ');
    return text;
}

QString headingLine(const ExportDefinition& definition)
{
    if (definition.type != FileType::Delimited || !definition.headings || definition.separator == u'C')
        return {};
    int count = 0;
    for (const ExportField& field : definition.fields)
        count = std::max(count, field.from);
    // Positions without a field keep a blank heading: fields at 1 and 3 with comments Code and
    // Prijs give "Code; ;Prijs;", the separator also closing the line. Of two fields at one
    // position the later one's heading stands.
    std::vector<QString> headings(size_t(count), " ");
    for (const ExportField& field : definition.fields) {
        if (field.from > 0)
            headings[size_t(field.from - 1)] = delimitedText(field.comment, {}, definition.separator);
    }
    QString line;
    for (const QString& heading : headings)
        line += heading + definition.separator;
    return line;
}

Decimal leadingNumber(const QString& text)
{
    // Reads as far as the text looks like a number: "12.5 kg" gives 12.5, "1.2.3" stops at the
    // second point and gives 1.2, and "kg" gives 0.
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == u'-' || trimmed[end] == u'+'))
        ++end;
    bool point = false;
    qsizetype digits = 0;
    for (; end < trimmed.size(); ++end) {
        if (trimmed[end] == u'.' && !point)
            point = true;
        else if (trimmed[end] >= u'0' && trimmed[end] <= u'9')
            ++digits;
        else
            break;
    }
    // Beyond 18 digits a number fits no field; the reader then takes none.
    if (digits == 0 || digits > 18)
        return {};
    return Decimal::parse(trimmed.left(end).remove(u'+')).value_or(Decimal());
}

QStringList textLines(const QString& text)
{
    // "a\r\nb\n" gives two lines, a and b. Only the empty piece after the last line break is
    // dropped, so blank lines within the text keep their place and an empty text gives no lines.
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

std::optional<QString> scriptFile(Context& ctx, const QString& folder, const QString& table, const QString& set)
{
    const QString place = resolvePath(folder, ctx.appl.progdir);
    QStringList names;
    // For set WEB of table ARTIKEL, "artikel_web.lua" is tried first and "artikel.lua" after it;
    // the standard set has only the latter.
    if (setName(set) != standardSet)
        names << table.trimmed().toLower() + "_" + setName(set).toLower() + ".lua";
    names << table.trimmed().toLower() + ".lua";
    for (const QString& name : names) {
        if (const std::optional<QString> found = findFile(place, name)) {
            // A file holding only blanks counts as absent, so a blank script of the set falls back
            // on the table's general one.
            if (!readFile(*found).trimmed().isEmpty())
                return found;
        }
    }
    return std::nullopt;
}

std::vector<FieldListRow> readFieldList(const QByteArray& bytes)
{
    constexpr qsizetype longestLine = 800;
    std::vector<FieldListRow> rows;
    qsizetype at = 0;
    // A rest of fewer than three bytes is ignored. After a last line without a line break `at`
    // lies one past the end, and the negative signed difference ends the loop.
    while (bytes.size() - at >= 3) {
        qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            end = bytes.size();
        qsizetype next = end + 1;
        // A longer line is read in pieces, each treated as its own line: 1000 bytes without a
        // break give one of 800 and one of 200.
        if (end - at > longestLine) {
            end = at + longestLine;
            next = end;
        }
        QByteArray line = bytes.mid(at, end - at);
        // Moved on before each `continue` below, which would otherwise read the same line for
        // ever.
        at = next;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith('*'))
            continue;
        const QString text = cp1252::decode(line);
        const auto field = [&](int number) {
            QString value = text.section(u';', number - 1, number - 1);
            value = trimRight(value);
            if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
                value = value.mid(1, value.size() - 2);
            return value;
        };
        FieldListRow row{.comment = field(1).trimmed(), .expression = field(2).trimmed()};
        if (row.expression.isEmpty())
            continue;
        // Clamped while still 64 bits wide, because up to 18 digits can come in and would not fit
        // an `int`.
        row.from = int(std::clamp<qint64>(leadingNumber(field(3)).toInt(), 0, 999));
        row.to = int(std::clamp<qint64>(leadingNumber(field(4)).toInt(), 0, 999));
        rows.push_back(row);
    }
    return rows;
}

} // namespace orbelin::exchange
