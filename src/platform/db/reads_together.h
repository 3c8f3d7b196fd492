#pragma once

#include "platform/db/engine.h"
#include "platform/db/query.h"
#include "platform/db/record.h"

#include <deque>

namespace orbelin::db {

class Database;

/// Reads that do not wait on each other's results, gathered from the code that needs them and then sent at once: on a
/// server in one exchange, on SQLite one after the other. Each gives the place of its result, which run() fills and
/// which lasts as long as this. A failure of one is thrown by run(), as that read by itself would throw it.
class ReadsTogether {
public:
    explicit ReadsTogether(Database& database) : m_database(database) {}
    ReadsTogether(const ReadsTogether&) = delete;

    const std::vector<Record>& records(const Query& query);
    /// As Database::rows(queries, limit).
    const std::vector<Row>& rows(std::vector<Query> queries, int limit);
    const std::vector<Row>& rows(const Query& query);
    /// Sends what was gathered since the last run.
    void run();
    /// Whether the reads take one exchange together, so that a read that may be needed is cheaper sent along than
    /// waited for.
    bool travelTogether() const;

private:
    const std::vector<Row>& rowsOf(const Table& table, Statement statement);

    Database& m_database;
    std::vector<Statement> m_statements;
    std::vector<ValueSink> m_sinks;
    std::deque<std::vector<Record>> m_records;
    std::deque<std::vector<Row>> m_rows;
};

} // namespace orbelin::db
