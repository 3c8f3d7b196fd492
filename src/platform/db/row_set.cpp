/*
 * Holds rows in memory and remembers the stored ones that were taken out, until a store deletes
 * them. Each row tracks its own changes; the set adds only the list of removals. A store does all
 * its work in one attempt, which a refused row ends as a whole.
 */
#include "platform/db/row_set.h"

namespace orbelin::db {

RowSet::RowSet(Database& database, const Query& query) : m_table(query.parts().table), m_rows(database.rows(query)) {}

Row& RowSet::insert(int index, Row row)
{
    // A row of another table becomes a new, unstored row with the fields that match by name and
    // type.
    if (&row.table() != m_table)
        row = Row(*m_table).assignFrom(row);
    return *m_rows.insert(m_rows.begin() + std::clamp(index, 0, size()), std::move(row));
}

void RowSet::remove(int index)
{
    if (m_rows.at(index).isStored())
        m_removed.push_back(std::move(m_rows[index]));
    m_rows.erase(m_rows.begin() + index);
}

void RowSet::clear()
{
    m_rows.clear();
    m_removed.clear();
}

void RowSet::sort(const Order& order)
{
    std::ranges::stable_sort(m_rows, [&order](const Row& a, const Row& b) {
        // The first key that differs decides. For 1 and 2 the comparison is negative: ascending
        // gives true, descending false.
        for (const OrderKey& step : order)
            if (const auto comparison = step.expr.evaluate(a) <=> step.expr.evaluate(b); comparison != 0)
                return (comparison < 0) != step.descending;
        return false;
    });
}

int RowSet::indexOf(const Expr& condition) const
{
    const auto found = std::ranges::find_if(m_rows, [&](const Row& row) { return condition.holdsFor(row); });
    return found == m_rows.end() ? -1 : static_cast<int>(found - m_rows.begin());
}

bool RowSet::isChanged() const
{
    // A row that was never stored counts as a change, even with its initial values untouched.
    return !m_removed.empty() ||
           std::ranges::any_of(m_rows, [](const Row& row) { return !row.isStored() || row.isChanged(); });
}

bool RowSet::store(Database& database, OnConflict onConflict)
{
    const bool stored = database.attempt([&] {
        // Deletions go first, so that a saved row can take over a unique key that a removed one
        // held.
        for (const Row& row : m_removed)
            database.remove(row);
        for (Row& row : m_rows) {
            if (onConflict == OnConflict::Overwrite)
                database.save(row);
            else if (!database.saveIfUnchanged(row))
                return false;
        }
        return true;
    });
    // Inside a caller's transaction, which may still roll back, the deletions are kept: repeating them does no harm.
    if (stored && !database.inTransaction())
        m_removed.clear();
    return stored;
}

} // namespace orbelin::db
