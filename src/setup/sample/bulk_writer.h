#pragma once

#include "platform/db/database.h"

#include <map>

namespace orbelin::sample {

/// Gathers new rows and inserts them in batches, each table's in the order in which they were added.
class BulkWriter {
public:
    explicit BulkWriter(db::Database& database) : m_database(database) {}

    void add(const db::Row& row);
    /// Rows are certain to be in their tables only after this.
    void flush();

private:
    /// Its rows are overwritten by the next batch, which spares millions of allocations.
    struct Batch {
        std::vector<db::Row> rows;
        size_t waiting = 0;
    };

    void insert(Batch& batch);

    db::Database& m_database;
    std::map<const db::Table*, Batch> m_batches;
};

} // namespace orbelin::sample
