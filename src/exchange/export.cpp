/*
 * Exports the records of one table to a text file, a table file or a spreadsheet, or hands each
 * record to a script that produces the output. ExportRun does one export: it compiles the
 * definition's rows, updates and conditions, opens the output, streams the matching records and
 * closes the output. Text collects in a byte buffer before it reaches the file, while tables and
 * spreadsheets both gather their rows in a table file first. An update command makes each exported
 * record wait, with its lock and its computed values, until the output is closed. That order
 * matters: what can refuse or throw during preparation does so before an existing file is touched,
 * and no update is written unless the output closed without an error.
 */
#include "exchange/export.h"

#include "core/appl.h"
#include "core/expression_library.h"
#include "core/expression_scope.h"
#include "core/prompt.h"
#include "exchange/definitions.h"
#include "exchange/script.h"
#include "exchange/script_approval.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/expr/filter.h"
#include "platform/expr/row_scope.h"
#include "platform/files/cp1252.h"
#include "platform/files/paths.h"
#include "platform/files/table_file.h"
#include "platform/files/whole_file.h"
#include "platform/files/workbook.h"
#include "platform/values/clock.h"
#include "platform/values/date_text.h"
#include "platform/values/number_text.h"

#include <QFile>
#include <QFileInfo>

namespace orbelin::exchange {

namespace {

const QString incomplete = "Niet alle veldgegevens werden ingevuld";
const QString tableFailed = "DBF bestand kan niet worden aangemaakt of geopend";

/// One assignment of the update command, compiled.
struct Assignment {
    // Points into the table's own description, so the table must outlive the assignment.
    const db::AnyField* field;
    expr::Expression value;
};

// A definition row with its compiled expression; the expression stays empty when the row has none,
// and the writers test for that before they evaluate.
struct Field {
    ExportField row;
    expr::Expression expression;
    NumberFormat format;
};

// Used for a failure to open the output and for the count of passed-over records. Incomplete field
// rows do not come through here, so they give a message box even in a quiet export.
void report(Context& ctx, bool quiet, const QString& text)
{
    if (quiet)
        ctx.prompt.notice(text);
    else
        Dsp_Message(ctx, text, MessageKind::Information);
}

// For an export that ends before the first record, so the counts stay 0. Leaving out the message
// is how run() marks a filter form that returned nothing.
ExportResult stopped(const QString& fileName, const QString& message = {})
{
    return {.status = ExportResult::Stopped, .fileName = fileName, .message = message};
}

QString withExtension(const QString& path, const QString& extension)
{
    // Only the last extension is replaced: "lijst.oud.xls" with "dbf" becomes "lijst.oud.dbf". A
    // name such as ".xls" has no base name, so the whole file name is kept and the extension is
    // added behind it.
    const QFileInfo info(path);
    const QString base = info.completeBaseName().isEmpty() ? info.fileName() : info.completeBaseName();
    return info.dir().filePath(base + "." + extension);
}

/// A table or spreadsheet column takes the value in its type; what the conversions leave open stays empty.
Value columnValue(const Value& value, char type, QDate today)
{
    // Callers pass 'N' for a column of type 'F', so floating columns follow the numeric rules too.
    // A text "12.5 kg" gives 12.5 in a numeric column, and a date or logical value gives 0 there.
    switch (type) {
    case 'N':
        if (value.type() == ValueType::Number)
            return value;
        if (value.type() == ValueType::Text)
            return leadingNumber(value.text());
        return Decimal();
    case 'D':
        if (value.type() == ValueType::Date)
            return value;
        if (value.type() == ValueType::Text)
            return parseDate(value.text(), today).value_or(QDate());
        return QDate();
    // Every other column type receives text: a logical value becomes "Y" or "N", a null date
    // becomes empty text, and a DateTime has no text form here and also ends as empty text.
    default:
        switch (value.type()) {
        case ValueType::Text:
            return value;
        case ValueType::Number:
            return xSTR(value.number());
        case ValueType::Date:
            return value.date().isNull() ? QString() : dateText(value.date(), {.century = false});
        case ValueType::Logical:
            return QString(value.logical() ? "Y" : "N");
        case ValueType::DateTime:
            break;
        }
        return QString();
    }
}

// Serves for a single run(). It keeps references to the context, the request and the table, which
// must outlive it, and its fields, updates and buffers are filled once and not reset for a second
// run.
class ExportRun {
public:
    ExportRun(Context& ctx, const ExportRequest& request, ExportDefinition definition, const db::Table& table)
        : m_ctx(ctx), m_request(request), m_definition(std::move(definition)), m_table(table),
          m_functions(libraryFunctions(ctx)), m_scope(ctx)
    {
    }

    ExportResult run();

private:
    /// The XML type writes nothing itself; its writer script writes into the definition's file.
    bool textual() const
    {
        return m_definition.type == FileType::FixedWidth || m_definition.type == FileType::Delimited ||
               (m_definition.type == FileType::Xml && m_script);
    }
    bool tabular() const { return m_definition.type == FileType::Table || m_definition.type == FileType::Spreadsheet; }
    QString path() const { return definitionPath(m_ctx, m_definition.fileName); }

    std::optional<QString> prepareFields();
    void compileUpdates();
    std::optional<QString> openOutput();
    QString lineOf(const expr::Scope& scope) const;
    void addRecord(const expr::Scope& scope);
    void write(const QByteArray& bytes);
    void appendColumns(const QHash<QString, Value>& values);
    void runScript(const db::Row& row, Progress& progress);
    void closeOutput();
    void applyUpdates();

    Context& m_ctx;
    const ExportRequest& m_request;
    ExportDefinition m_definition;
    const db::Table& m_table;
    expr::Functions m_functions;
    // Stands behind each record's own scope when expressions are evaluated, and is also given to
    // the compiler of database conditions.
    ContextScope m_scope;
    std::vector<Field> m_fields;
    std::vector<Assignment> m_updates;
    int m_lineLength = 0;
    int m_fieldCount = 0;
    QString m_headings;

    QFile m_file;
    // Encoded bytes not yet handed to m_file. They reach the disk only through write() or
    // closeOutput(), so each ending that must keep its output has to pass through closeOutput().
    QByteArray m_pending;
    // Declared before m_append, which is made from it, so that the append is destroyed first.
    std::optional<TableFile> m_tableFile;
    std::optional<TableFile::Append> m_append;
    std::unique_ptr<Script> m_script;

    /// The exported records whose updates wait for the closed file, with their locks.
    struct Pending {
        db::RowId id;
        // Runs parallel to m_updates: the value at index 2 belongs to the third assignment.
        std::vector<Value> values;
        db::EditLock lock;
    };
    std::vector<Pending> m_pendingUpdates;
};

// Gives the refusal text, or nothing when all rows are usable. One incomplete row refuses the
// whole export.
std::optional<QString> ExportRun::prepareFields()
{
    for (const ExportField& row : m_definition.fields) {
        // A table or spreadsheet column is created from these three values, with the comment as
        // its name, so none of them can be missing. The decimals may be 0.
        if (tabular() && (row.comment.isEmpty() || row.columnType.isNull() || row.columnWidth <= 0))
            return incomplete;
        Field field{.row = row, .format = numberFormatOf(m_table, row.expression)};
        if (!row.expression.isEmpty())
            field.expression = expr::Expression(row.expression, m_functions);
        // The line is as long as the furthest last position, counting rows without an expression
        // too: rows at 1-10 and 15-20 give lines of 20 characters with blanks at 11-14.
        if (m_definition.type == FileType::FixedWidth)
            m_lineLength = std::max(m_lineLength, row.to);
        // In a delimited file `from` is the number of the field within the line, so the highest
        // one sets the count of fields, whether or not every number is used.
        if (m_definition.type == FileType::Delimited)
            m_fieldCount = std::max(m_fieldCount, row.from);
        m_fields.push_back(std::move(field));
    }
    m_headings = headingLine(m_definition);
    return std::nullopt;
}

/// "field = expression", several separated by ";" or line ends; a ";" inside quotes or brackets belongs to the
/// expression.
void ExportRun::compileUpdates()
{
    QStringList parts;
    QString part;
    // The character that ends the current quoted or bracketed stretch, null outside one. Stretches
    // do not nest: after "[" only the next "]" counts. So NAAM = "a;b"; CODE = 1 splits into two
    // assignments, not three.
    QChar closing;
    for (const QChar c : m_definition.update) {
        if (!closing.isNull()) {
            if (c == closing)
                closing = QChar();
        } else if (c == u'"' || c == u'\'') {
            closing = c;
        } else if (c == u'[') {
            closing = u']';
        } else if (c == u';' || c == u'\n' || c == u'\r') {
            parts << part;
            part.clear();
            continue;
        }
        part += c;
    }
    parts << part;
    for (const QString& assignment : parts) {
        if (assignment.trimmed().isEmpty())
            continue;
        // Splits at the first "=", so later ones stay in the expression: "T.VLAG = A = B" assigns
        // the outcome of "A = B" to VLAG. Only the part after the last dot names the field.
        const qsizetype equals = assignment.indexOf(u'=');
        const QString name = assignment.left(equals).trimmed().section(u'.', -1);
        // Without "=", or with nothing before it, there is no field to look up, and the part is
        // refused like an unknown name.
        const db::AnyField* field = equals > 0 ? m_table.findField(name) : nullptr;
        if (!field)
            throw expr::Error(QString("Geen toewijzing aan een veld van %1: %2").arg(m_table.name(), assignment), 1);
        m_updates.push_back({field, expr::Expression(assignment.mid(equals + 1), m_functions)});
    }
}

std::optional<QString> ExportRun::openOutput()
{
    const QString file = path();
    if (textual()) {
        m_file.setFileName(file);
        if (m_definition.append && m_file.exists()) {
            // Writing starts at the end of the existing file. The headings are skipped on this
            // path, since they belong only at the top of a new file.
            if (!m_file.open(QIODevice::ReadWrite) || !m_file.seek(m_file.size()))
                return "Bestand kan niet worden geopend (" + m_definition.fileName + ")";
            return std::nullopt;
        }
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return "Bestand kan niet worden aangemaakt (" + m_definition.fileName + ")";
        // The headings wait in the buffer like any line, so closeOutput() writes them even when no
        // record matches.
        if (!m_headings.isEmpty())
            m_pending += cp1252::encode(m_headings) + "\r\n";
        return std::nullopt;
    }
    if (!tabular())
        return std::nullopt;
    try {
        if (!m_definition.append && QFile::exists(file))
            QFile::remove(file);
        // A spreadsheet's rows are gathered in a table file beside it: for "lijst.xls" that is
        // "lijst.dbf".
        const QString tablePath = withExtension(file, "dbf");
        if (!QFile::exists(file)) {
            std::vector<TableField> columns;
            for (const Field& field : m_fields) {
                columns.push_back({.name = field.row.comment,
                                   .type = char(field.row.columnType.toLatin1()),
                                   .width = field.row.columnWidth,
                                   .decimals = field.row.columnDecimals});
            }
            m_tableFile.emplace(TableFile::create(tablePath, columns, m_ctx.clock.today()));
        } else {
            m_tableFile.emplace(TableFile::open(tablePath));
        }
        m_append.emplace(m_tableFile->append(m_ctx.clock.today()));
    } catch (const FileError&) {
        // Only file errors become a refusal that run() reports; other exceptions pass on to the
        // caller.
        return tableFailed;
    }
    return std::nullopt;
}

QString ExportRun::lineOf(const expr::Scope& scope) const
{
    const QChar separator = m_definition.separator;
    if (m_definition.type == FileType::FixedWidth) {
        QString line(m_lineLength, u' ');
        for (const Field& field : m_fields) {
            if (field.expression.isEmpty() || field.row.from < 1 || field.row.to < field.row.from)
                continue;
            // Positions count from 1 and include both ends: 5-12 is a place of 8 characters that
            // starts at index 4. Where places overlap, the later row overwrites the earlier one.
            const int length = field.row.to - field.row.from + 1;
            line.replace(field.row.from - 1, length,
                         fixedWidthText(field.expression.evaluate(scope), length, field.format));
        }
        return line;
    }
    if (separator == u'C') {
        // Here the rows follow their stored order and their positions are ignored. A row without
        // an expression gives no line at all, and the line end after the last value comes from
        // addRecord().
        QStringList values;
        for (const Field& field : m_fields) {
            if (!field.expression.isEmpty())
                values << delimitedText(field.expression.evaluate(scope), field.format, separator);
        }
        return values.join("\r\n");
    }
    // A position that no row fills keeps a single blank, and the last field also gets its
    // separator: values "a" at 1 and "c" at 3 with ";" give "a; ;c;". Of two rows at the same
    // position the later one wins.
    std::vector<QString> values(m_fieldCount, " ");
    for (const Field& field : m_fields) {
        if (!field.expression.isEmpty() && field.row.from >= 1)
            values[field.row.from - 1] = delimitedText(field.expression.evaluate(scope), field.format, separator);
    }
    QString line;
    for (const QString& value : values)
        line += value + separator;
    return line;
}

void ExportRun::write(const QByteArray& bytes)
{
    m_pending += bytes;
    // Writes to the file once at least 65536 bytes have gathered, rather than once per record.
    if (m_pending.size() >= 1 << 16) {
        if (m_file.write(m_pending) != m_pending.size())
            throw FileError::writing(m_file.fileName(), m_file.errorString());
        m_pending.clear();
    }
}

void ExportRun::addRecord(const expr::Scope& scope)
{
    if (textual()) {
        write(cp1252::encode(lineOf(scope)) + "\r\n");
        return;
    }
    if (!m_append)
        return;
    TableRecord record = m_tableFile->blank();
    for (const Field& field : m_fields) {
        if (field.expression.isEmpty())
            continue;
        // Columns are found by name in the file itself, because an existing table that is appended
        // to may be laid out differently from the definition. A row whose column is not there is
        // skipped, and the value is converted to the type the file has.
        const int column = m_tableFile->fieldIndex(field.row.comment);
        if (column < 0)
            continue;
        const char type = m_tableFile->fields()[column].type;
        record.set(column,
                   columnValue(field.expression.evaluate(scope), type == 'F' ? 'N' : type, m_ctx.clock.today()));
    }
    m_append->add(record);
}

void ExportRun::appendColumns(const QHash<QString, Value>& values)
{
    TableRecord record = m_tableFile->blank();
    for (auto value = values.begin(); value != values.end(); ++value) {
        const int column = m_tableFile->fieldIndex(value.key());
        // Unlike addRecord(), a column name that the file lacks is an error here, which ends the
        // export. Columns that the script leaves out keep their blank content.
        if (column < 0)
            throw FileError(QString("DBFExport heeft geen kolom %1").arg(value.key()));
        const char type = m_tableFile->fields()[column].type;
        record.set(column, columnValue(value.value(), type == 'F' ? 'N' : type, m_ctx.clock.today()));
    }
    m_append->add(record);
}

/// The script writes what the record contributes: text through `out`, table rows through `DBFExport`.
void ExportRun::runScript(const db::Row& row, Progress& progress)
{
    // The bindings refer to the record and to the progress of this call, so they are valid only
    // while the script runs.
    ScriptBindings bindings{.record = &row};
    // Escape breaks off a script that runs on without end, as it breaks off the export.
    bindings.stop = [&progress] { return !progress.step("Even geduld, bezig met exporteren .."); };
    // The script's text is encoded and written as it stands, without a line end added; the script
    // must supply its own.
    if (textual())
        bindings.write = [&](const QString& text) { write(cp1252::encode(text)); };
    if (m_append)
        bindings.appendRecord = [&](const QHash<QString, Value>& values) { appendColumns(values); };
    m_script->run(bindings);
}

// Also called when the user breaks off the export, so the records written until then still make a
// complete text, table or workbook file.
void ExportRun::closeOutput()
{
    if (m_file.isOpen()) {
        // QFile buffers as well, so a failed write may show only when it is flushed; both are
        // checked before the updates may go ahead.
        if (m_file.write(m_pending) != m_pending.size() || !m_file.flush())
            throw FileError::writing(m_file.fileName(), m_file.errorString());
        m_pending.clear();
        m_file.close();
    }
    if (!m_append)
        return;
    m_append->commit();
    m_append.reset();
    if (m_definition.type != FileType::Spreadsheet)
        return;
    // The workbook is built from the whole finished table file, with the column names as a bold
    // first row.
    Workbook workbook;
    workbook.startSheet();
    Workbook::Row names;
    for (const TableField& field : m_tableFile->fields())
        names.push_back({.value = field.name, .bold = true});
    workbook.addRow(names);
    m_tableFile->refresh();
    m_tableFile->read(0, [&](const TableRecord& record) {
        if (record.isDeleted())
            return true;
        Workbook::Row row;
        for (int column = 0; column < int(m_tableFile->fields().size()); ++column)
            row.push_back({.value = record.value(column), .decimals = m_tableFile->fields()[column].decimals});
        workbook.addRow(row);
        return true;
    });
    // The path is kept because the table file object ends before its file is removed.
    const QString tablePath = m_tableFile->path();
    m_tableFile.reset();
    replaceFile(withExtension(path(), "xls"), workbook.bytes());
    QFile::remove(tablePath);
}

void ExportRun::applyUpdates()
{
    if (m_pendingUpdates.empty())
        return;
    // One transaction covers all records, so either every waiting update is stored or none is.
    m_ctx.db.transaction([&] {
        for (const Pending& pending : m_pendingUpdates) {
            std::vector<db::Assignment> assignments;
            for (size_t at = 0; at < m_updates.size(); ++at)
                assignments.push_back(db::assign(*m_updates[at].field, m_updates[at].field->fit(pending.values[at])));
            m_ctx.db.update(m_table, db::rowId(m_table) == pending.id, assignments);
        }
    });
    // Cleared only after the transaction, so the records stay locked until their new values are
    // written.
    m_pendingUpdates.clear();
}

ExportResult ExportRun::run()
{
    ExportResult result{.status = ExportResult::Done, .fileName = m_definition.fileName};

    QString userFilter;
    if (!m_definition.filterForm.isEmpty()) {
        const std::optional<QString> chosen =
            m_request.filterForm ? m_request.filterForm(m_definition.filterForm) : std::nullopt;
        // Closing the form or returning a blank condition ends the export before anything is
        // opened.
        if (!chosen || chosen->trimmed().isEmpty())
            return stopped(m_definition.fileName);
        userFilter = chosen->trimmed();
    }
    if (const std::optional<QString> refusal = prepareFields()) {
        Dsp_Message(m_ctx, *refusal, MessageKind::Information);
        return stopped(m_definition.fileName, *refusal);
    }
    compileUpdates();
    // The script must be loaded before openOutput(): for the XML type textual() depends on it, and
    // without it no file would be opened.
    if (const std::optional<QString> script = scriptFile(m_ctx, "Export", m_definition.table, m_definition.set))
        m_script = std::make_unique<Script>(m_ctx, approvedScript(m_ctx, *script), QFileInfo(*script).fileName());

    // The conditions go to the database where they can; what it cannot test is tested on each row.
    const QString recordFilter =
        m_request.filter.trimmed().isEmpty() ? m_definition.filter : m_request.filter.trimmed();
    db::Query query(m_table);
    if (const db::Tag* order = m_table.primaryTag())
        query.orderBy(*order);
    std::vector<expr::Expression> rowConditions;
    // Both conditions must hold. The request's filter takes the place of the definition's, while
    // the form's condition always comes on top of it.
    for (const QString& condition : {recordFilter, userFilter}) {
        if (condition.isEmpty())
            continue;
        // Compiled outside the try, so a condition that cannot be compiled at all ends the export;
        // only one that cannot be turned into a database filter falls back to testing each row.
        expr::Expression compiled(condition, m_functions);
        try {
            query.where(expr::compileFilter(compiled, m_table, m_scope));
        } catch (const expr::Error&) {
            rowConditions.push_back(std::move(compiled));
        }
    }

    if (const std::optional<QString> refusal = openOutput()) {
        report(m_ctx, m_request.quiet, *refusal);
        return stopped(m_definition.fileName, *refusal);
    }

    {
        // The progress and the stream live only in this block, so a full run has ended its reading
        // before the table is updated.
        Progress progress(m_ctx.prompt, "Even geduld, bezig met exporteren ..");
        db::Stream stream = m_ctx.db.stream(query);
        while (const db::Record* record = stream.next()) {
            const db::Row row = record->row(m_table);
            const expr::RowScope scope(row, &m_scope);
            if (!std::ranges::all_of(rowConditions, [&](const expr::Expression& c) { return c.holds(scope); }))
                continue;
            // Shows the number of the record about to be exported, so the first one reads "(1)";
            // records passed over do not raise it.
            if (!progress.step("Even geduld, bezig met exporteren .. (" + QString::number(result.exported + 1) + ")")) {
                closeOutput();
                // After a break-off the exported records keep their old values, because the
                // waiting updates are dropped together with their locks.
                m_pendingUpdates.clear();
                return {.status = ExportResult::Stopped,
                        .fileName = m_definition.fileName,
                        .message = "Export afgebroken",
                        .exported = result.exported,
                        .passedOver = result.passedOver};
            }
            db::EditLock lock;
            if (!m_updates.empty()) {
                // Taken before anything is written, so a record that cannot be locked is neither
                // exported nor updated, and the export does not wait for the other user.
                lock = m_ctx.db.tryLock(row);
                if (!lock) {
                    ++result.passedOver;
                    continue;
                }
            }
            if (m_script)
                runScript(row, progress);
            else
                addRecord(scope);
            ++result.exported;
            if (!m_updates.empty()) {
                Pending pending{.id = row.id(), .lock = std::move(lock)};
                // All values are computed from the record as it was read, so assignments do not
                // see each other's results: with A at 5, "A = A + 1; B = A" stores 6 in A and 5 in
                // B.
                for (const Assignment& update : m_updates)
                    pending.values.push_back(update.value.evaluate(scope));
                m_pendingUpdates.push_back(std::move(pending));
            }
        }
    }
    // The updates come second, so an error while closing the file leaves the records unchanged.
    closeOutput();
    applyUpdates();
    if (result.passedOver > 0) {
        report(m_ctx, m_request.quiet,
               QString("%1 records werden niet geëxporteerd omdat een andere gebruiker ze bewerkt")
                   .arg(result.passedOver));
    }
    return result;
}

} // namespace

ExportResult exportFile(Context& ctx, const ExportRequest& request)
{
    std::optional<ExportDefinition> definition = readExportDefinition(ctx, request.table, request.set);
    // The default result carries the status NoDefinition. A definition for a table that the
    // catalogue does not know throws instead.
    if (!definition)
        return {};
    const db::Table* table = ctx.db.catalogue().find(definition->table);
    if (!table)
        throw expr::Error("Onbekende tabel: " + definition->table, 1);
    return ExportRun(ctx, request, std::move(*definition), *table).run();
}

} // namespace orbelin::exchange
