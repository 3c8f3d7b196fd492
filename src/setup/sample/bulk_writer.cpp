#include "setup/sample/bulk_writer.h"

namespace orbelin::sample {

namespace {
constexpr size_t batchSize = 500;
}

void BulkWriter::add(db::Row row)
{
    std::vector<db::Row>& batch = m_batches[&row.table()];
    batch.push_back(std::move(row));
    if (batch.size() == batchSize) {
        m_database.insertAll(batch);
        batch.clear();
    }
}

void BulkWriter::flush()
{
    for (const auto& [table, batch] : m_batches)
        m_database.insertAll(batch);
    m_batches.clear();
}

} // namespace orbelin::sample
