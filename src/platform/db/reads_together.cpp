/*
 * Gathers statements, each with a sink at the same position that turns the values into records or
 * rows, until run() sends them all. The results handed out stay empty until then. They live in
 * deques, where adding at the end moves no element, so earlier references and those held by the
 * sinks stay good.
 */
#include "platform/db/reads_together.h"

#include "platform/db/database.h"
#include "platform/db/session.h"

namespace orbelin::db {

const std::vector<Record>& ReadsTogether::records(const Query& query)
{
    std::vector<Record>& records = m_records.emplace_back();
    m_statements.push_back(m_database.session().writer().select(query));
    m_sinks.emplace_back([&records, columns = std::make_shared<const Record::Columns>(query)](
                             std::vector<Value>& values) { records.emplace_back(columns, std::move(values)); });
    return records;
}

const std::vector<Row>& ReadsTogether::rows(std::vector<Query> queries, int limit)
{
    if (queries.empty())
        return m_rows.emplace_back();
    // With a limit of 10 and three queries, each gives at most 10 rows, and the limit passed below
    // holds for the whole. The rows are all built for the first query's table, so the queries must
    // share it.
    for (Query& query : queries)
        query.limit(limit);
    if (queries.size() == 1)
        return rows(queries.front());
    return rowsOf(*queries.front().parts().table, m_database.session().writer().selectRows(queries, limit));
}

const std::vector<Row>& ReadsTogether::rows(const Query& query)
{
    return rowsOf(*query.parts().table, m_database.session().writer().selectRows(query));
}

const std::vector<Row>& ReadsTogether::rowsOf(const Table& table, Statement statement)
{
    std::vector<Row>& rows = m_rows.emplace_back();
    m_statements.push_back(std::move(statement));
    m_sinks.emplace_back([&rows, &table](std::vector<Value>& values) {
        // The row id comes last, after the fields, and must be taken off before the rest becomes
        // the row.
        const RowId id = values.back().number().toInt();
        values.pop_back();
        rows.emplace_back(table, id, std::move(values));
    });
    return rows;
}

void ReadsTogether::run()
{
    // Emptied before sending, so that a read that throws is not sent again by the next run().
    const std::vector<Statement> statements = std::exchange(m_statements, {});
    const std::vector<ValueSink> sinks = std::exchange(m_sinks, {});
    Session& session = m_database.session();
    // One read by itself is sent as it would be without the others.
    if (statements.size() == 1)
        session.run(statements.front(), sinks.front());
    else
        session.runTogether(statements, sinks);
}

bool ReadsTogether::travelTogether() const
{
    return m_database.session().engine().pipelines();
}

} // namespace orbelin::db
