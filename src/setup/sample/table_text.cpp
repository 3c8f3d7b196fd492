/*
 * Turns a text resource into database rows in one pass. Between lines the loop keeps two things:
 * the starting row made from the last heading and the column names read below it. Each further
 * line is laid over a copy of that starting row and saved before the next is read, so a fault
 * further down throws when earlier rows have already gone to the database.
 */
#include "setup/sample/table_text.h"

#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "platform/values/clock.h"
#include "setup/setup_error.h"

namespace orbelin::sample {

namespace {

Decimal numberOf(const QString& cell)
{
    const std::optional<Decimal> number = Decimal::parse(cell);
    if (!number)
        throw SetupError("The sample data has \"" + cell + "\" for a number.");
    return *number;
}

// The field's type decides how the text is read: with today at 10 March, "-7" in a date column
// stores 3 March. Any logical other than "J" becomes false.
void setCell(db::Row& row, const QString& column, QString cell, QDate today)
{
    const db::AnyField& field = row.table().field(column);
    if (field.type == ValueType::Number)
        row.setValue(field, numberOf(cell));
    else if (field.type == ValueType::Logical)
        row.setValue(field, cell == "J");
    else if (field.type == ValueType::Date)
        row.setValue(field, today.addDays(numberOf(cell).toInt()));
    else
        row.setValue(field, cell.replace("\\n", "\n"));
}

QStringList cellsOf(const QString& line)
{
    QStringList cells = line.split('|');
    for (QString& cell : cells)
        cell = cell.trimmed();
    return cells;
}

/// The row from which all those under the heading "[table field=value ...]" start.
db::Row startingRow(Context& ctx, const QString& heading)
{
    // "[klpx kl_t=N]" loses its brackets and becomes "klpx" and "kl_t=N". Every space splits, so a
    // value in a heading cannot contain one.
    QStringList words = heading.mid(1, heading.size() - 2).split(' ');
    db::Row row(ctx.db.catalogue().table(words.takeFirst()));
    for (const QString& word : words)
        setCell(row, word.section('=', 0, 0), word.section('=', 1), ctx.clock.today());
    return row;
}

void store(Context& ctx, db::Row row, const QStringList& columns, const QStringList& cells)
{
    const auto fill = [&](db::Row& target) {
        for (qsizetype column = 0; column < cells.size(); ++column) {
            if (!cells[column].isEmpty())
                setCell(target, columns.value(column), cells[column], ctx.clock.today());
        }
    };
    // The key can only be formed from a filled row. When a row with that key is stored, it takes
    // the place of this one and gets just the line's own cells, so the heading's starting values
    // do not overwrite it.
    fill(row);
    const db::Tag* key = row.table().primaryTag();
    if (std::optional<db::Row> stored = key ? ctx.db.find(*key, key->keyOf(row)) : std::nullopt) {
        row = std::move(*stored);
        fill(row);
    }
    ctx.db.save(row);
}

} // namespace

void loadTableText(Context& ctx, const QString& name)
{
    std::optional<db::Row> start;
    QStringList columns;
    for (const QString& line : QString::fromUtf8(readFile(":/resources/demo/" + name + ".txt")).split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            start = startingRow(ctx, line);
            // Empty columns make the next line count as column names, so each heading needs its
            // own.
            columns.clear();
        } else if (columns.isEmpty()) {
            columns = cellsOf(line);
        } else {
            store(ctx, start.value(), columns, cellsOf(line));
        }
    }
}

} // namespace orbelin::sample
