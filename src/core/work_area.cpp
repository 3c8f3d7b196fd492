/*
 * Gives tables in the database and rows in memory the same interface of a current row, moves, an
 * order and a filter. WorkArea keeps the alias, the filter text and a blank row, and its
 * subclasses supply the current row and apply the filter. A TableArea leaves position and order to
 * a database cursor and can hold changes back in a map until commit. A MemoryArea walks an index
 * over its rows and tests the condition itself.
 */
#include "core/work_area.h"

#include "platform/expr/filter.h"

namespace orbelin {

db::Row blankRow(const db::Table& table)
{
    std::vector<Value> values;
    for (const db::AnyField* field : table.fields())
        values.push_back(Value::empty(field->type));
    // Row number 0 marks the row as not stored, and is what a table area reports as its record
    // number past the end.
    return {table, 0, std::move(values)};
}

WorkArea::WorkArea(QString alias, const db::Table& table)
    : m_alias(std::move(alias).toLower()), m_blank(blankRow(table))
{
}

const db::Row& WorkArea::row() const
{
    const db::Row* row = current();
    return row ? *row : m_blank;
}

void WorkArea::setOrder(const QString& tag)
{
    if (!tag.isEmpty())
        throw db::Error(db::Error::UnknownName, tag);
}

void WorkArea::setFilter(const QString& filter)
{
    const QString wanted = filter.trimmed();
    if (wanted == m_filter)
        return;
    // This comes before the text is kept: when the expression is faulty it throws, and filter()
    // still gives the old one.
    applyFilter(wanted);
    m_filter = wanted;
}

TableArea::TableArea(db::Database& database, const db::Table& table)
    : WorkArea(table.name(), table), m_cursor(database, table)
{
    m_cursor.first();
}

bool TableArea::hasRecord(db::RowId number) const
{
    db::Query record(table());
    record.where(db::rowId(table()) == number);
    db::Database& database = m_cursor.database();
    // Deleted rows need a query of their own, which is tried only for tables that keep them.
    return database.exists(record) || (table().keepsDeletedRows() && database.exists(record.deletedRows()));
}

bool TableArea::skip()
{
    if (!m_cursor.next())
        goPastEnd();
    return !eof();
}

void TableArea::setOrder(const QString& tag)
{
    const db::Tag* wanted = tag.isEmpty() ? nullptr : &table().tag(tag);
    if (wanted == m_cursor.tag())
        return; // which keeps the range
    if (wanted)
        m_cursor.setOrder(*wanted);
    else
        m_cursor.setOrder(db::Order());
}

db::RowSet TableArea::rows() const
{
    db::RowSet rows(table());
    // The database selects and sorts by the stored values. A change that is held back shows in its
    // row but does not alter which rows come or their order.
    for (const db::Row& row : m_cursor.database().rows(m_cursor.query()))
        rows.append(withPendingChanges(row));
    return rows;
}

void TableArea::write(db::Row row)
{
    if (m_buffering) {
        const db::RowId id = row.id();
        // A second write to the same row replaces the first as a whole, so it must start from
        // row() or withPendingChanges() to keep the earlier changes.
        m_pending.insert_or_assign(id, std::move(row));
        return;
    }
    m_cursor.database().save(row);
    showIfCurrent(row);
}

// The result refers either to the pending copy or to `stored` itself, so it lasts no longer than
// that one. A commit or revert ends the pending copy.
const db::Row& TableArea::withPendingChanges(const db::Row& stored) const
{
    const auto pending = m_pending.find(stored.id());
    return pending != m_pending.end() ? pending->second : stored;
}

bool TableArea::commit(db::RowSet::OnConflict onConflict)
{
    // A row that cannot be stored stays and the loop goes on, so one refusal does not hold up the
    // others.
    for (auto pending = m_pending.begin(); pending != m_pending.end();)
        pending = store(pending->second, onConflict) ? m_pending.erase(pending) : std::next(pending);
    return m_pending.empty();
}

bool TableArea::store(db::Row& row, db::RowSet::OnConflict onConflict)
{
    db::Database& database = m_cursor.database();
    // The lock is held until the method returns and so covers both the check that the row exists
    // and the save.
    const db::EditLock lock = database.tryLock(row);
    if (!lock || !database.find(table(), row.id()))
        return false;
    if (onConflict == db::RowSet::OnConflict::Overwrite)
        database.save(row);
    else if (!database.saveIfUnchanged(row))
        return false;
    showIfCurrent(row);
    return true;
}

void TableArea::showIfCurrent(const db::Row& row)
{
    // The cursor has its own copy of the row and must read it again after a save.
    if (m_cursor.onRow() && m_cursor.row().id() == row.id())
        m_cursor.refresh();
}

const db::Row* TableArea::current() const
{
    return m_cursor.onRow() ? &withPendingChanges(m_cursor.row()) : nullptr;
}

void TableArea::applyFilter(const QString& filter)
{
    m_cursor.setFilter(expr::compileFilter(filter, table()));
}

MemoryArea::MemoryArea(const QString& alias, db::RowSet rows) : WorkArea(alias, rows.table()), m_rows(std::move(rows))
{
}

bool MemoryArea::goTo(db::RowId number)
{
    if (!hasRecord(number))
        return false;
    // Record numbers start at 1 and indexes at 0: record 3 is at index 2.
    m_index = static_cast<int>(number - 1);
    return true;
}

db::RowSet MemoryArea::rows() const
{
    db::RowSet visible(table());
    for (const db::Row& row : m_rows) {
        if (m_condition.holdsFor(row))
            visible.append(row);
    }
    return visible;
}

void MemoryArea::applyFilter(const QString& filter)
{
    // The position does not change here, so the current row may fail the new condition until the
    // next move.
    m_condition = expr::compileFilter(filter, table());
}

bool MemoryArea::goToFirstFrom(int index)
{
    // A skip from past the end asks for one index too many; the limit keeps the position just past
    // the last row.
    m_index = std::min(index, m_rows.size());
    while (m_index < m_rows.size() && !m_condition.holdsFor(m_rows[m_index]))
        ++m_index;
    return !eof();
}

} // namespace orbelin
