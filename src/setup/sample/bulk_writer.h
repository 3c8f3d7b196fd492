#pragma once

#include "platform/db/database.h"

#include <map>

namespace orbelin::sample {

/// Gathers new rows and inserts them in batches, each table's in the order in which they were added.
class BulkWriter {
public:
    explicit BulkWriter(db::Database& database) : m_database(database) {}

    void add(db::Row row);
    /// Rows are certain to be in their tables only after this.
    void flush();

private:
    db::Database& m_database;
    std::map<const db::Table*, std::vector<db::Row>> m_batches;
};

} // namespace orbelin::sample
