/*
 * Runs the field mapping both ways between a record and the platform's messages. Rows are parsed
 * once, when the mapping is built, and an error found then stays on the row until an import or
 * export reaches it. On import, the first two characters of a line choose the rows; each cuts its
 * characters out of the working line, converts them and writes them to the record, where later
 * rows can read them. On export, the rows are evaluated over the record and strung together as
 * codes and values. Saving replaces the stored rows under a lock and leaves mappings already built
 * as they are.
 */
#include "claims/mapping.h"

#include "core/context.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/db/edit_lock.h"
#include "platform/values/clock.h"
#include "platform/values/date_text.h"
#include "platform/values/number_text.h"
#include "schema/informex.h"
#include "schema/relaties.h"

#include <QRegularExpression>
#include <QThread>

#include <algorithm>

namespace orbelin::claims {

namespace {

// Two of these widths make the working line, so positions 1 to 132 of a row lie in the block
// itself and 133 to 264 in its continuation.
constexpr int blockWidth = 132;

/// Parses an expression of a row; an error goes into `error`, as the expression's text and, with `details`, why.
expr::Expression parsed(const QString& text, QString& error, bool details)
{
    // An empty text is no error: it gives an empty expression, which the callers test with
    // isEmpty() before they run it.
    if (text.trimmed().isEmpty())
        return {};
    try {
        return expr::Expression(text);
    } catch (const expr::Error& failure) {
        // The first error stays, since the import condition, the import function and the checks on
        // the target share one `importError`.
        if (error.isEmpty())
            error = details ? text + "\r\n\r\n" + failure.what() : text;
        return {};
    }
}

MappingRow parseRow(db::Row row)
{
    MappingRow parsedRow{.row = std::move(row)};
    const db::Row& r = parsedRow.row;
    parsedRow.code = r[informex::if_informnr].trimmed();
    parsedRow.expression = parsed(r[informex::if_expr], parsedRow.exportError, false);
    parsedRow.exportCondition = parsed(r[informex::if_expiff], parsedRow.conditionError, false);
    // A row that is not for import keeps an empty target and no import error; the constructor
    // leaves it out of the blocks, so no import reaches it.
    if (!r[informex::if_import])
        return parsedRow;
    // A row without an import field of its own is imported into the field that its export
    // expression names, which works when that expression is one plain field.
    const QString targetText =
        r[informex::if_impveld].trimmed().isEmpty() ? r[informex::if_expr] : r[informex::if_impveld];
    parsedRow.target = singleFieldReference(targetText);
    if (parsedRow.target.isEmpty())
        parsedRow.importError = targetText + "\r\n\r\ngeen veld";
    if (const QString name = r[informex::if_infrelatienaam]; !name.trimmed().isEmpty()) {
        parsedRow.relationName = singleFieldReference(name);
        if (parsedRow.relationName.isEmpty() && parsedRow.importError.isEmpty())
            parsedRow.importError = name + "\r\n\r\ngeen veld";
    }
    parsedRow.importCondition = parsed(r[informex::if_impiff], parsedRow.importError, true);
    QString function = r[informex::if_impfunctie];
    // With target "ds_vplaat", "f($)" becomes "f(.ds_vplaat)"; a second "$" stays as it is. An
    // empty target has already set `importError`, so a parse error caused by the bare point does
    // not replace the real reason.
    if (const qsizetype dollar = function.indexOf('$'); dollar >= 0)
        function.replace(dollar, 1, "." + parsedRow.target);
    parsedRow.importFunction = parsed(function, parsedRow.importError, true);
    return parsedRow;
}

// Swaps the platform's party number, just written to the target, for the party's own code from
// `relaties`, and fills in the party's name when the row names a field for it. An empty number is
// left alone.
void replacePartyNumber(Context& ctx, const MappingRow& row, MappedRecord& record, const MappedRecord::Place& target,
                        const ImportOptions& options)
{
    const QString number = target.row->value(*target.field).text().trimmed();
    if (number.isEmpty())
        return;
    const std::optional<db::Row> party = ctx.db.find(relaties::tag::aansluitnr, {number});
    if (!party) {
        // The number is reported at exactly 9 characters: "123" gets six blanks, a longer one is
        // cut. The target keeps the number as it was received.
        if (options.partyMissing)
            options.partyMissing(row, number.leftJustified(9, ' ', true));
        return;
    }
    target.row->setValue(*target.field, target.field->fit((*party)[relaties::rl_code]));
    if (const MappedRecord::Place name = record.find(row.relationName); name && !row.relationName.isEmpty())
        name.row->setValue(*name.field, name.field->fit((*party)[relaties::rl_naam]));
}

} // namespace

MappedRecord::Place MappedRecord::find(const QString& name) const
{
    // The order of the rows decides: a field name that both tables have is found in the first, and
    // the second one's field is out of reach by that name.
    for (db::Row* row : m_rows) {
        if (const db::AnyField* field = row->table().findField(name))
            return {row, field};
    }
    return {};
}

// The record goes first, so one of its fields hides an outer name that is spelled the same.
std::optional<Value> MappedRecord::Scope::value(const QString& name) const
{
    if (const Place place = m_record.find(name))
        return place.row->value(*place.field);
    return expr::Scope::value(name);
}

std::optional<Value> MappedRecord::Scope::member(const QString& owner, const QString& name) const
{
    // An empty owner is the form ".field"; a name with an owner, such as another table's, goes
    // straight to the outer scope.
    if (owner.isEmpty()) {
        if (const Place place = m_record.find(name))
            return place.row->value(*place.field);
    }
    return expr::Scope::member(owner, name);
}

QString singleFieldReference(const QString& text)
{
    static const QRegularExpression reference(R"(^\s*\.?([A-Za-z_][A-Za-z0-9_]*)\s*$)");
    // Lower case makes names comparable whatever their spelling in the mapping: " .DS_Vplaat "
    // gives "ds_vplaat", while "a+b" or "x.y" gives an empty text.
    const QRegularExpressionMatch match = reference.match(text);
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

// Parses the rows first and sorts them by block afterwards, because `m_byBlock` holds pointers
// into `m_rows`: that vector must not grow or be reordered once the pointers are taken.
InformexMapping::InformexMapping(std::vector<db::Row> rows)
{
    m_rows.reserve(rows.size());
    for (db::Row& row : rows)
        m_rows.push_back(parseRow(std::move(row)));
    for (const MappingRow& row : m_rows) {
        if (!row.row[informex::if_import])
            continue;
        // A block number outside 0 to 99 cannot stand in the two characters of a line. Such a row
        // is left out of the import, but it stays in rows() and can still be exported or found by
        // its code.
        const int block = static_cast<int>(row.row[informex::if_blok].toInt());
        if (block < 0 || block > 99)
            continue;
        // Blocks are indexed by their number, so numbers without rows in between get empty lists.
        if (m_byBlock.size() <= static_cast<std::size_t>(block))
            m_byBlock.resize(static_cast<std::size_t>(block) + 1);
        m_byBlock[static_cast<std::size_t>(block)].push_back(&row);
    }
}

InformexMapping InformexMapping::load(Context& ctx)
{
    return InformexMapping(ctx.db.rows(db::Query(informex::tag::volgorde)));
}

// Searches in the rows' order, so the first of two rows with the same code is the one found. The
// pointer is into the mapping and lives no longer than it.
const MappingRow* InformexMapping::byCode(const QString& code) const
{
    const QString wanted = code.trimmed();
    const auto found = std::ranges::find_if(m_rows, [&](const MappingRow& row) { return row.code == wanted; });
    return found == m_rows.end() ? nullptr : &*found;
}

std::span<const MappingRow* const> InformexMapping::importRows(int block) const
{
    // Takes the -1 that blockOf() gives for an unreadable line, as well as a block beyond the last
    // one that has rows.
    if (block < 0 || static_cast<std::size_t>(block) >= m_byBlock.size())
        return {};
    return m_byBlock[static_cast<std::size_t>(block)];
}

// "07ABC" is block 7; an empty line or one that begins with letters gives -1, which has no import
// rows.
int blockOf(const QString& line)
{
    bool ok = false;
    const int block = line.left(2).toInt(&ok);
    return ok ? block : -1;
}

QString workingLine(const QString& line, const QString& next)
{
    // Longer lines are cut as well as shorter ones filled, so that position 133 is the first of
    // the continuation whatever the length received.
    QString working = line.leftJustified(blockWidth, ' ', true);
    const int block = blockOf(line);
    // After a line of block 5, "06ABC" puts its "A" at position 133. Without the test on `block`,
    // an unreadable line (-1) would take a line of block 0 as its continuation.
    if (block >= 0 && blockOf(next) == block + 1)
        working += next.mid(2).leftJustified(blockWidth, ' ', true);
    else
        working += QString(blockWidth, ' ');
    return working;
}

Value importValue(const QString& text, ValueType type, QDate today)
{
    const QString trimmed = text.trimmed();
    switch (type) {
    case ValueType::Date: {
        static const QRegularExpression digits(R"(^\d{6}(\d{2})?$)");
        if (!digits.match(trimmed).hasMatch())
            return QDate();
        // "20240315" is 15 March 2024; with six digits the year has two, and fullYear() picks the
        // century from today's date.
        const bool shortYear = trimmed.size() == 6;
        const int year = shortYear ? fullYear(trimmed.left(2).toInt(), today) : trimmed.left(4).toInt();
        const QString rest = trimmed.mid(shortYear ? 2 : 4);
        const QDate date(year, rest.left(2).toInt(), rest.mid(2, 2).toInt());
        // Eight digits need not be a day of the calendar: "20240230" passes the pattern and ends
        // here as the empty date.
        return date.isValid() ? date : QDate();
    }
    case ValueType::Number: {
        QString number = trimmed;
        bool negative = false;
        // The sign must be taken off before the filter below, which would drop it: "1,250.50-"
        // becomes -1250.50.
        if (number.endsWith('-') || number.endsWith('+')) {
            negative = number.endsWith('-');
            number.chop(1);
        }
        // Only the digits and the point count; a regular expression per value would cost more than the import.
        number.removeIf([](QChar c) { return !(c.isDigit() && c.unicode() < 128) && c != u'.'; });
        const std::optional<Decimal> parsedNumber = Decimal::parse(number);
        // A text that does not parse as a number counts as zero and is not reported as an error.
        const Decimal value = parsedNumber.value_or(Decimal());
        return negative ? -value : value;
    }
    default:
        // The text goes back with its blanks, for logical and date-time targets too; applyRow()
        // sees from the type that such a value is not yet that of the field.
        return text;
    }
}

QString importErrorText(const MappingRow& row, const QString& details)
{
    return "error in expressie : " + row.target + "/" + row.code + "\r\n\r\n" + details;
}

namespace {

/// Writes one row's value; throws when the value does not fit the field.
void assign(const MappedRecord::Place& target, const Value& value)
{
    target.row->setValue(*target.field, target.field->fit(value));
}

// Runs one mapping row: condition, cutting out, conversion, import function, party number, in that
// order. Each step can read what the one before left in the record, and a failure in any of them
// ends in the same report.
void applyRow(Context& ctx, const MappingRow& row, MappedRecord& record, const QString& working,
              const ImportOptions& options)
{
    const auto fail = [&](const QString& details) {
        if (options.failed)
            options.failed(importErrorText(row, details));
    };
    if (!row.importError.isEmpty())
        return fail(row.importError);
    const MappedRecord::Place target = record.find(row.target);
    if (!target)
        return fail(row.target + "\r\n\r\nveld bestaat niet");
    const MappedRecord::Scope scope(record);
    const Value before = target.row->value(*target.field);
    try {
        // The condition reads the record as the earlier rows of the import left it, so the order
        // of the rows matters.
        if (options.testCondition && !row.importCondition.isEmpty() && !row.importCondition.holds(scope))
            return;
        // Positions count from 1 and include both ends: 3 to 8 cuts 6 characters from index 2. A
        // start below 1 counts as 1, and an end before the start gives an empty text.
        const qsizetype from = std::max<qsizetype>(row.row[informex::if_vanpos].toInt(), 1);
        const qsizetype to = row.row[informex::if_totpos].toInt();
        const QString characters = to >= from ? working.mid(from - 1, to - from + 1) : QString();
        Value value = options.logicalFromY && target.field->type == ValueType::Logical
                          ? Value(characters.trimmed() == "Y")
                          : importValue(characters, target.field->type, ctx.clock.today());
        // False when the conversion gave back plain text for a field of another type, such as a
        // logical without `logicalFromY`.
        const bool typed = value.type() == target.field->type;
        const bool empty = typed ? value.isEmpty() : characters.trimmed().isEmpty();
        // Returning here keeps the field's old value, and neither the import function nor
        // `changed` is called.
        if (empty && !options.writeEmpty && !row.row[informex::if_infupdleeg])
            return;
        // A typed value is written before the function runs, so that the function finds it in the
        // field. An untyped one is written here when there is no function to convert it, and fit()
        // then decides whether it is accepted.
        if (typed || row.importFunction.isEmpty())
            assign(target, value);
        if (!row.importFunction.isEmpty()) {
            // The function reads the target as the received text put it there.
            if (!typed) {
                // The raw text may not fit the field, so it is offered to the function under the
                // target's dotted name, in front of the record, and just the outcome is written.
                expr::Variables received(&scope);
                received.set("." + row.target, value);
                assign(target, row.importFunction.evaluate(received));
            } else {
                assign(target, row.importFunction.evaluate(scope));
            }
        }
        // Comes after the import function, so the number looked up is the function's outcome, not
        // the raw text.
        if (options.partyNumbers && row.row[informex::if_infrelatie].trimmed() == "Y")
            replacePartyNumber(ctx, row, record, target, options);
        // Called last, so a listener sees the final value, party code included, next to the one
        // from before the row.
        if (options.changed)
            options.changed(row, target, before);
    } catch (const std::exception& failure) {
        // A row that fails leaves the record as it found it.
        target.row->setValue(*target.field, before);
        fail(failure.what());
    }
}

} // namespace

QString exportText(const Value& value, const ExportOptions& options)
{
    switch (value.type()) {
    case ValueType::Text: {
        // Trimming and capitals come before `cleanText`, and the "@" is replaced after it, so that
        // one which `cleanText` brings in is caught too.
        QString text = value.text().trimmed().toUpper();
        if (options.cleanText)
            text = options.cleanText(text);
        // "@" ends a field of the message: one inside a value would forge the fields after it.
        return text.replace('@', '^');
    }
    case ValueType::Number:
        // The shortest form of at most 8 decimals; an info pad shows at least 2 and drops none of the others.
        if (options.infoPad)
            return xSTR(value.number(), 2).replace('.', options.decimalSign);
        return xSTR(value.number());
    case ValueType::Date:
        // An empty date still goes out as eight characters, not as an empty text.
        return value.date().isValid() ? value.date().toString("ddMMyy") : QString("  /  /  ");
    case ValueType::DateTime:
        return value.dateTime().isValid() ? value.dateTime().date().toString("ddMMyy") : QString("  /  /  ");
    case ValueType::Logical:
        return value.logical() ? "Y" : "N";
    }
    return {};
}

// Goes through all rows in their order and adds a piece to the message for each that passes its
// flags, condition and evaluation. A row that fails is told and skipped, so one bad expression
// does not hold up the rest of the message.
QString exportFields(Context& ctx, const InformexMapping& mapping, const MappedRecord& record,
                     const ExportOptions& options)
{
    // The record's own fields come before the names in `options.tables`.
    const MappedRecord::Scope scope(record, options.tables);
    QString message;
    for (const MappingRow& row : mapping.rows()) {
        const db::Row& r = row.row;
        // An info pad row needs both flags, `if_export` and `if_audatex`.
        if (!r[informex::if_export] || (options.infoPad && !r[informex::if_audatex]))
            continue;
        if (!row.conditionError.isEmpty()) {
            ctx.prompt.tell("Ongeldige expressie : " + row.conditionError);
            continue;
        }
        try {
            // Tested before the expression is looked at; an empty condition counts as one that
            // holds.
            if (!row.exportCondition.isEmpty() && !row.exportCondition.holds(scope))
                continue;
        } catch (const expr::Error&) {
            ctx.prompt.tell("Ongeldige expressie : " + r[informex::if_expiff]);
            continue;
        }
        // A row without an expression or a code has nothing to send and is passed over without a
        // message.
        if (r[informex::if_expr].trimmed().isEmpty() || row.code.isEmpty())
            continue;
        if (!row.exportError.isEmpty()) {
            ctx.prompt.tell("Ongeldige expressie : " + row.exportError);
            continue;
        }
        Value value;
        try {
            value = row.expression.evaluate(scope);
        } catch (const expr::Error&) {
            ctx.prompt.tell("Ongeldige expressie : " + r[informex::if_expr]);
            continue;
        }
        // An info pad leaves out only empty texts, whatever the row says.
        const bool skipped = options.infoPad ? value.type() == ValueType::Text && value.isEmpty()
                                             : value.isEmpty() && !r[informex::if_doorsturenleeg];
        if (skipped)
            continue;
        QString text = exportText(value, options);
        // Cuts the finished text, before the separators are added, so the closing "@" is not lost:
        // with a length of 5, "ABCDEFG" goes out as "ABCDE". Zero means no limit.
        if (const qint64 longest = r[informex::if_maxlen].toInt(); longest > 0 && text.size() > longest)
            text.truncate(longest);
        // Code "AB" with the text "x y " adds "AB@X Y@"; a value sent empty leaves two "@" side by
        // side.
        message += row.code + "@" + text + "@";
    }
    return message;
}

void applyImportLine(Context& ctx, const InformexMapping& mapping, MappedRecord& record, const QString& line,
                     const QString& next, const ImportOptions& options)
{
    const std::span<const MappingRow* const> rows = mapping.importRows(blockOf(line));
    // Lines without import rows end here, before the working line is built.
    if (rows.empty())
        return;
    const QString working = workingLine(line, next);
    for (const MappingRow* row : rows)
        applyRow(ctx, *row, record, working, options);
}

// Takes the lock first, trying again every 50 ms, then deletes and inserts in one transaction. The
// lock is held until the return, so it covers the whole replacement.
bool saveMapping(Context& ctx, std::vector<db::Row> rows, std::chrono::milliseconds patience)
{
    // A save takes a moment; a colleague's save is waited for, not overwritten halfway.
    db::EditLock turn = ctx.db.tryLock("informex mapping");
    // Counts the pauses and not the time of the attempts: 5 seconds give up to 100 further tries,
    // and a patience of zero leaves just the first.
    for (auto waited = std::chrono::milliseconds(0); !turn && waited < patience;
         waited += std::chrono::milliseconds(50)) {
        QThread::msleep(50);
        turn = ctx.db.tryLock("informex mapping");
    }
    if (!turn) {
        ctx.prompt.tell("De Informex definitie wordt door een andere gebruiker bewaard. Probeer opnieuw.");
        return false;
    }
    ctx.db.transaction([&] {
        ctx.db.discard(informex::table, {});
        std::vector<db::Row> numbered;
        numbered.reserve(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            db::Row row(informex::table);
            for (const db::AnyField* field : informex::table.fields())
                row.setValue(*field, rows[i].value(*field));
            // Must follow the copying of the fields, which brings along the row's old number; the
            // place in `rows` decides, so the first row gets 1.
            row.set(informex::if_volgorde, Decimal(static_cast<qint64>(i + 1)));
            numbered.push_back(std::move(row));
        }
        ctx.db.insertAll(numbered);
    });
    return true;
}

} // namespace orbelin::claims
