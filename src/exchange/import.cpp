/*
 * Reads a delimited, fixed-width or table file into one database table, as a stored definition
 * lays down. `importFile` finds the definition and its table and hands both to an `ImportRun`,
 * which matches the fields, opens a `Source` on the file and takes it line by line. For each line
 * a key is read or drawn, the record with that key is fetched or begun blank, and its fields pass
 * through `importedValue` on their way in. A script, if there is one, runs after the last line.
 * Failures caught here and a break-off come back as the message of the `ImportResult`.
 */
#include "exchange/import.h"

#include "core/expression_library.h"
#include "core/expression_scope.h"
#include "core/numbering.h"
#include "core/prompt.h"
#include "core/separated_text.h"
#include "exchange/definitions.h"
#include "exchange/script.h"
#include "exchange/script_approval.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/expr/expression.h"
#include "platform/expr/row_scope.h"
#include "platform/files/cp1252.h"
#include "platform/files/table_file.h"
#include "platform/files/whole_file.h"
#include "platform/values/clock.h"
#include "platform/values/date_text.h"
#include "platform/values/fixed_text.h"
#include "platform/values/number_text.h"

#include <QFile>
#include <QFileInfo>

namespace orbelin::exchange {

namespace {

/// Lines that commit together, unless the import empties its table.
constexpr qint64 batchLines = 500;

// One column of the target table, paired with the definition's row for it and its expression,
// compiled once for all lines.
struct Field {
    ImportField row;
    const db::AnyField* field;
    expr::Expression expression;
    // True when the expression mentions `$`, the value read; only the key looks at this.
    bool bindsValue = false;
};

/// The file, line by line or record by record.
class Source {
public:
    Source(const ImportDefinition& definition, const QString& path) : m_definition(definition)
    {
        if (definition.type == FileType::Table)
            m_table.emplace(TableFile::open(path));
        else
            m_lines = textLines(cp1252::decode(readFile(path)));
        // Deleted records are left out beforehand, so `size` and the progress count only what will
        // be imported, and an index here is not a record number.
        if (m_table) {
            for (qint64 at = 0; at < m_table->size(); ++at) {
                if (!m_table->record(at).isDeleted())
                    m_records.push_back(at);
            }
        }
    }

    qint64 size() const { return m_table ? qint64(m_records.size()) : m_lines.size(); }

    /// Whether a text file begins with this line.
    bool beginsWith(const QString& line) const
    {
        // Trailing blanks don't count in the comparison, and an empty heading never matches.
        return !m_table && !m_lines.isEmpty() && !line.isEmpty() && trimRight(m_lines.front()) == trimRight(line);
    }

    // Makes one line or record current for `read`, so it must come first, with an index below
    // `size`.
    void go(qint64 index)
    {
        if (m_table)
            m_record.emplace(m_table->record(m_records[index]));
        else
            m_line = m_lines[index];
    }

    /// Nothing for a table-type field without a source column, which the import leaves alone.
    std::optional<Value> read(const ImportField& field) const
    {
        switch (m_definition.type) {
        case FileType::FixedWidth:
            // Columns count from 1 and include both ends: from 5 to 8 takes four characters,
            // starting at offset 4. A line that ends before the first column gives empty text, not
            // an error.
            return m_line.size() < field.from
                       ? QString()
                       : m_line.mid(std::max(field.from, 1) - 1, std::max(field.to - field.from + 1, 0));
        case FileType::Delimited:
            return FieldNr(m_line, field.from, m_definition.separator);
        default:
            if (field.sourceColumn.isEmpty())
                return std::nullopt;
            // A column that is named but absent from the file gives empty text, so the field is
            // overwritten; only a field without a column name keeps its value.
            return m_record->has(field.sourceColumn) ? m_record->value(field.sourceColumn) : Value(QString());
        }
    }

private:
    const ImportDefinition& m_definition;
    QStringList m_lines;
    QString m_line;
    std::optional<TableFile> m_table;
    std::vector<qint64> m_records;
    std::optional<TableRecord> m_record;
};

// Good for one run only: `compileFields` adds to `m_fields`, and `m_keyImport` points into it. The
// definition and the table are held by reference and must outlive the run.
class ImportRun {
public:
    ImportRun(Context& ctx, const ImportDefinition& definition, const db::Table& table)
        : m_ctx(ctx), m_definition(definition), m_table(table), m_functions(libraryFunctions(ctx)), m_scope(ctx)
    {
    }

    ImportResult run(const QString& tableName);

private:
    void compileFields();
    void importLine(Source& source, ImportResult& result);
    Value evaluate(const Field& field, const Value& value, const db::Row& row) const;

    Context& m_ctx;
    const ImportDefinition& m_definition;
    const db::Table& m_table;
    expr::Functions m_functions;
    ContextScope m_scope;
    std::vector<Field> m_fields;
    const Field* m_keyImport = nullptr;
    const db::AnyField* m_keyField = nullptr;
};

// Goes through the table's fields rather than the definition's, so values are later set in table
// order and a definition row that names no field of the table drops out.
void ImportRun::compileFields()
{
    for (const db::AnyField* field : m_table.fields()) {
        const QString name = QString::fromLatin1(field->name).toUpper();
        const auto row = std::ranges::find(m_definition.fields, name, &ImportField::field);
        if (row == m_definition.fields.end())
            continue;
        Field compiled{.row = *row, .field = field};
        if (!row->expression.isEmpty()) {
            compiled.expression = expr::Expression(row->expression, m_functions);
            compiled.bindsValue = compiled.expression.names().contains("$");
        }
        m_fields.push_back(std::move(compiled));
    }
    // The key is looked up only now, because adding to `m_fields` could move its elements and
    // leave the pointer dangling.
    for (const Field& field : m_fields) {
        if (field.row.field == m_definition.keyField)
            m_keyImport = &field;
    }
    // Without a definition row for the key, the field comes straight from the table and is filled
    // from the numbering; `run` refuses the import when either is lacking.
    m_keyField = m_keyImport ? m_keyImport->field : m_table.findField(m_definition.keyField);
}

// The expression sees `$` as the given value, with the fields of `row` and the wider scope behind
// it.
Value ImportRun::evaluate(const Field& field, const Value& value, const db::Row& row) const
{
    const expr::RowScope record(row, &m_scope);
    expr::Variables bound(&record);
    bound.set("$", value);
    return field.expression.evaluate(bound);
}

void ImportRun::importLine(Source& source, ImportResult& result)
{
    QString key;
    if (!m_keyImport) {
        // Numbers already in use as a key in the table are passed over, so a drawn number leads to
        // a new record.
        key = drawUnusedNumber(m_ctx, m_definition.numbering, 6, [&](const QString& number) {
            return m_ctx.db.exists(db::Query(m_table).where(db::Expr(*m_keyField) == number));
        });
    } else {
        Value read = source.read(m_keyImport->row).value_or(QString());
        // The record can't be fetched before its key is known, so the expression works on a fresh
        // row here. An expression without `$` leaves the key as it was read.
        if (m_keyImport->bindsValue) {
            const db::Row none(m_table);
            read = evaluate(*m_keyImport, read, none);
        }
        // Cut to the field's width so that the search compares with what the field can hold: at
        // width 6, "AB12345" is sought as "AB1234". A width of 0 sets no limit.
        key = trimRight(read.toString().left(m_keyField->width > 0 ? m_keyField->width : read.toString().size()));
    }
    if (key.isEmpty()) {
        ++result.passedOver;
        return;
    }
    // An existing record is updated and keeps the fields that the definition doesn't name. When a
    // key occurs twice in the file, the later line updates the record of the earlier one, and both
    // are counted.
    std::optional<db::Row> found = m_ctx.db.first(db::Query(m_table).where(db::Expr(*m_keyField) == key));
    db::Row row = found ? std::move(*found) : db::Row(m_table);
    if (!found) {
        // A new record starts blank, not with the table's initial values.
        for (const db::AnyField* field : m_table.fields())
            row.setValue(*field, Value::empty(field->type));
    }
    for (const Field& field : m_fields) {
        std::optional<Value> read = source.read(field.row);
        if (!read)
            continue;
        // All double quotes go, also those inside the text: `12" buis` becomes `12 buis`.
        if (read->type() == ValueType::Text)
            read = QString(read->text()).remove(u'"');
        // Converted before the expression, so that `$` has the field's own type, and again after
        // it, since the result may be of another type. The expression finds the fields earlier in
        // the table already filled in, and the later ones still old or blank.
        Value value = importedValue(*read, *field.field, m_ctx.clock.today());
        if (!field.expression.isEmpty())
            value = importedValue(evaluate(field, value, row), *field.field, m_ctx.clock.today());
        row.setValue(*field.field, std::move(value));
    }
    // The loop above had no definition row for the key, so the drawn number is put in here.
    if (!m_keyImport)
        row.setValue(*m_keyField, key);
    m_ctx.db.save(row);
    ++result.imported;
}

ImportResult ImportRun::run(const QString& tableName)
{
    compileFields();
    // These checks come before anything is written, so a refusal leaves the table as it was.
    if (!m_keyImport && (m_definition.numbering.isEmpty() || !m_keyField))
        return {.message = "Geen sleutelveld gedefineerd (" + tableName + ")"};
    if (m_definition.type == FileType::Spreadsheet || m_definition.type == FileType::Xml)
        return {.message = "Importtype wordt niet ondersteund (" + tableName + ")"};
    const QString path = definitionPath(m_ctx, m_definition.fileName);
    // An empty name is refused separately, since the path made from it could still exist, as a
    // folder does.
    if (m_definition.fileName.isEmpty() || !QFile::exists(path))
        return {.message = "Import bestand niet gevonden (" + tableName + ")"};

    ImportResult result;
    qint64 line = 0;
    try {
        // The script is fetched before the first record is removed or saved; an exception here
        // leaves the table untouched.
        std::unique_ptr<Script> script;
        if (const std::optional<QString> found = scriptFile(m_ctx, "Import", m_definition.table, standardSet))
            script = std::make_unique<Script>(m_ctx, approvedScript(m_ctx, *found), QFileInfo(*found).fileName());
        Source source(m_definition, path);
        // A file that the table's own export began with its column headings comes back without them.
        qint64 start = 0;
        if (m_definition.type == FileType::Delimited) {
            if (const std::optional<ExportDefinition> exported =
                    readExportDefinition(m_ctx, m_definition.table, m_definition.set);
                exported && source.beginsWith(headingLine(*exported)))
                start = 1;
        }
        line = start;
        Progress progress(m_ctx.prompt, "Bezig met inlezen van records ..", source.size());
        const auto finish = [&] {
            // Escape breaks off an after-import script that runs on without end, and with it the import.
            if (script)
                script->run({.stop = [&progress] { return !progress.step("Het na-importscript loopt .."); }});
        };
        // Shared by both ways of importing; `importLines` sets it and returns normally, and its
        // caller decides what happens to the work done.
        bool stopped = false;
        const auto importLines = [&](qint64 last) {
            for (; line < last; ++line) {
                const QString text = "Bezig met inlezen van records .. [" + m_definition.fileName + "] (" +
                                     QString::number(result.imported + 1) + ")";
                // Asked before the line is taken, so the line at which the user breaks off is not
                // imported.
                if (!progress.step(text)) {
                    stopped = true;
                    return;
                }
                source.go(line);
                importLine(source, result);
            }
        };
        if (m_definition.empties) {
            // A type of its own, thrown to leave the transaction with an exception so that the
            // removal is undone, and caught just below without being mistaken for an error.
            struct Broken {};
            try {
                m_ctx.db.transaction([&] {
                    // The counters start over with the body, so running it again would not count
                    // lines twice.
                    line = start;
                    result = {};
                    m_ctx.prompt.notice("Bezig met schrappen records van doelbestand [" + tableName + "] ..");
                    m_ctx.db.remove(m_table, db::Expr());
                    // Must precede the lines, which may draw their keys from this numbering.
                    if (!m_definition.numbering.isEmpty())
                        ResetNummer(m_ctx, m_definition.numbering);
                    importLines(source.size());
                    if (stopped)
                        throw Broken();
                    finish();
                });
            } catch (const Broken&) {
                return {.message = "Import afgebroken; " + tableName + " bleef ongewijzigd"};
            }
        } else {
            // Takes 1200 lines as 500, 500 and 200. A break-off ends the current batch without an
            // exception, so the lines before it stay and are in the reported count.
            while (line < source.size() && !stopped) {
                const qint64 first = line;
                const ImportResult before = result;
                m_ctx.db.transaction([&] {
                    line = first;
                    result = before;
                    importLines(std::min(first + batchLines, source.size()));
                });
            }
            // Runs in a transaction of its own, after the last batch; a failing script leaves the
            // imported lines in place.
            if (!stopped)
                m_ctx.db.transaction(finish);
            if (stopped)
                return {.message = QString("Import afgebroken na %1 lijnen (%2)").arg(result.imported).arg(tableName),
                        .imported = result.imported,
                        .passedOver = result.passedOver};
        }
    } catch (const expr::Error& error) {
        // `line` counts from 0 and includes a skipped heading, so the first line after a heading
        // is reported as 2, its place in the file.
        return {.message =
                    QString("Fout in lijn %1 van %2: %3").arg(line + 1).arg(m_definition.fileName, error.what())};
    } catch (const FileError& error) {
        return {.message = QString::fromUtf8(error.what())};
    } catch (const ScriptError& error) {
        // When the table was emptied first, the script's failure undoes the import too, hence the
        // zeros.
        return {.message = "Fout in het na-importscript: " + QString::fromUtf8(error.what()),
                .imported = m_definition.empties ? 0 : result.imported,
                .passedOver = m_definition.empties ? 0 : result.passedOver};
    }
    return result;
}

} // namespace

// Brings a value to the type of its field. A number that the field can't hold throws, which ends
// the import; a date that can't be read becomes an empty one.
Value importedValue(const Value& read, const db::AnyField& field, QDate today)
{
    switch (field.type) {
    case ValueType::Text:
        // Decimals are rounded off, so 12.7 comes in as 13, and what runs past ten characters is
        // dropped.
        if (read.type() == ValueType::Number)
            return xSTR(read.number().rounded(0)).left(10);
        if (read.type() == ValueType::Date)
            return dateText(read.date());
        if (read.type() == ValueType::Logical)
            return QString(read.logical() ? "Y" : "N");
        return read.toString();
    case ValueType::Number: {
        // Dates and logicals have no numeric reading here and give zero.
        const Decimal number = read.type() == ValueType::Number ? read.number()
                               : read.type() == ValueType::Text ? leadingNumber(read.text())
                                                                : Decimal();
        if (!field.holds(number))
            throw expr::Error(QString("%1 past niet in het veld %2").arg(xSTR(number), field.name), 1);
        return number;
    }
    case ValueType::Date:
        if (read.type() == ValueType::Date)
            return read;
        if (read.type() == ValueType::DateTime)
            return read.dateTime().date();
        return read.type() == ValueType::Text ? parseDate(read.text().trimmed(), today).value_or(QDate()) : QDate();
    case ValueType::Logical:
        if (read.type() == ValueType::Logical)
            return read;
        // Only exactly 1 is true; 2 and -1 are false.
        if (read.type() == ValueType::Number)
            return read.number() == Decimal(1);
        // Looks at the first character alone, capitals only and without trimming: "Ja" and "10"
        // are true, "ja" and " Y" are false.
        if (read.type() == ValueType::Text)
            return read.text().startsWith(u'Y') || read.text().startsWith(u'J') || read.text().startsWith(u'1');
        return false;
    case ValueType::DateTime:
        if (read.type() == ValueType::DateTime)
            return read;
        // A date without a time becomes midnight of that day.
        if (read.type() == ValueType::Date)
            return QDateTime(read.date(), QTime(0, 0));
        return read.type() == ValueType::Text ? parseDateTime(read.text().trimmed(), today).value_or(QDateTime())
                                              : QDateTime();
    }
    return Value::empty(field.type);
}

// `table` is the name the definition is sought by and the one shown in messages; the records go to
// the table that the definition itself names.
ImportResult importFile(Context& ctx, const QString& table, const QString& set)
{
    const std::optional<ImportDefinition> definition = readImportDefinition(ctx, table, set);
    if (!definition)
        return {.message = "Bestandsdefinitie niet gevonden (" + table + ")"};
    const db::Table* target = ctx.db.catalogue().find(definition->table);
    if (!target)
        return {.message = "Bestandsdefinitie niet gevonden (" + table + ")"};
    return ImportRun(ctx, *definition, *target).run(table);
}

} // namespace orbelin::exchange
