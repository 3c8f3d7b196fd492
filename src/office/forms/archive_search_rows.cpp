/*
 * Switches between two row sources: readLog() selects the log and drops the kept rows, keep()
 * selects memory.
 */
#include "office/forms/archive_search_rows.h"

namespace orbelin::office {

ArchiveKeywordRows::ArchiveKeywordRows(db::Database& database, const db::Table& table)
    : m_log(database, table), m_kept(table)
{
}

void ArchiveKeywordRows::readLog()
{
    m_inMemory = false;
    m_kept.clear();
}

void ArchiveKeywordRows::keep(db::RowSet rows)
{
    m_kept = std::move(rows);
    m_inMemory = true;
}

void ArchiveKeywordRows::setPageSize(int rows)
{
    // Both sources get the size, since either can become active later.
    m_log.setPageSize(rows);
    m_memory.setPageSize(rows);
}

} // namespace orbelin::office
