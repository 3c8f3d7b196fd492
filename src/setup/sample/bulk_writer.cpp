/*
 * Keeps waiting rows per table and inserts them when a hundred are gathered or on `flush`.
 */
#include "setup/sample/bulk_writer.h"

namespace orbelin::sample {

namespace {
constexpr size_t batchSize = 100;
}

void BulkWriter::add(const db::Row& row)
{
    Batch& batch = m_batches[&row.table()];
    if (batch.waiting < batch.rows.size())
        batch.rows[batch.waiting] = row;
    else
        batch.rows.push_back(row);
    if (++batch.waiting == batchSize)
        insert(batch);
}

void BulkWriter::flush()
{
    for (auto& [table, batch] : m_batches)
        insert(batch);
}

void BulkWriter::insert(Batch& batch)
{
    // Slots past `waiting` may still hold rows of an earlier batch, which must not be inserted
    // twice.
    m_database.insertAll(std::span(batch.rows).first(batch.waiting));
    batch.waiting = 0;
}

} // namespace orbelin::sample
