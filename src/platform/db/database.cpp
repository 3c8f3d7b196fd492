/*
 * Offers reading, writing and locking on one connection by building a statement with the session's
 * SQL writer and handing it to the session or its engine. Reads come back as rows, which can be
 * saved again, or as records, cells and single values. Writes come in two kinds: those that run at
 * once and report their result, and the "later" ones, which are handed to the engine inside a
 * transaction and fall back to the direct kind outside one. A row remembers its changed fields and
 * its id, and marking it stored after a write keeps that in step with the database.
 */
#include "platform/db/database.h"

#include "platform/db/lock_table.h"
#include "platform/db/node.h"
#include "platform/db/session.h"

namespace orbelin::db {

namespace {

/// A result that was read in full, so that the writes of its transaction do not show in it.
class ValuesInMemory : public ValueSource {
public:
    // Moves the values out, so the caller's vector is left without them.
    void add(std::vector<Value>& values) { m_rows.push_back(std::move(values)); }

    bool next(std::vector<Value>& values) override
    {
        if (m_rows.empty())
            return false;
        // Each row is given out once and then dropped, so the memory shrinks as the reader goes
        // on.
        values = std::move(m_rows.front());
        m_rows.pop_front();
        return true;
    }

    /// Each cell shows the value of the row that it keeps until the next call, its text as UTF-8 beside it.
    bool next(std::vector<Cell>& cells) override
    {
        if (!next(m_current))
            return false;
        cells.resize(m_current.size());
        m_texts.resize(m_current.size());
        for (size_t at = 0; at < m_current.size(); ++at) {
            const Value& value = m_current[at];
            Cell& cell = cells[at];
            switch (value.type()) {
            case ValueType::Text:
                // The cell only points at these bytes. They must stay in m_texts, since a
                // temporary would be gone before the caller looks.
                m_texts[at] = value.text().toUtf8();
                cell.text = {m_texts[at].constData(), size_t(m_texts[at].size())};
                break;
            case ValueType::Number:
                cell.number = value.number();
                break;
            case ValueType::Logical:
                cell.digits = value.logical();
                break;
            case ValueType::Date:
                cell.digits = Cells::digitsOf(value.date());
                break;
            case ValueType::DateTime:
                cell.digits = Cells::digitsOf(value.dateTime());
                break;
            }
        }
        return true;
    }

private:
    std::deque<std::vector<Value>> m_rows;
    std::vector<Value> m_current;
    std::vector<QByteArray> m_texts;
};

Value singleValue(Session& session, const Statement& statement)
{
    // When the statement gives no row, this empty value of the column's type is the answer;
    // value() cannot tell that apart from a stored empty value.
    Value value = Value::empty(statement.columns.front().type);
    session.run(statement, [&](std::vector<Value>& values) { value = std::move(values.front()); });
    return value;
}

/// The one table of rows that are written together.
const Table& tableOfAll(std::span<const Row> rows)
{
    // The rows must not be empty, which the callers check first. Tables are compared by address,
    // so two descriptions with the same name count as different.
    const Table& table = rows.front().table();
    if (std::ranges::any_of(rows, [&](const Row& row) { return &row.table() != &table; }))
        throw Error(Error::Other, "Records van verschillende tabellen in één reeks");
    return table;
}

} // namespace

Database::Database(const Location& location, const Catalogue& catalogue, const OpenOptions& options)
    : m_location(location), m_catalogue(catalogue), m_session(std::make_unique<Session>(location, options))
{
}

// Deleting the Session needs its full definition, which is included here.
Database::~Database() = default;

qint64 Database::statementCount() const
{
    return m_session->statementCount();
}

Activity Database::activity() const
{
    return m_session->activity();
}

std::optional<Row> Database::find(const Tag& tag, const Key& key)
{
    return first(Query(tag, key));
}

std::optional<Row> Database::find(const Table& table, RowId id)
{
    return first(Query(table).where(rowId(table) == id));
}

std::optional<Row> Database::findForUpdate(const Tag& tag, const Key& key)
{
    return first(Query(tag, key).forUpdate());
}

Row Database::findOrBlank(const Tag& tag, const Key& key)
{
    if (std::optional<Row> row = find(tag, key))
        return std::move(*row);
    // The blank row has an empty value for each field and the id 0, which insertRow also takes as
    // "no row".
    std::vector<Value> blanks;
    for (const AnyField* field : tag.table->fields())
        blanks.push_back(Value::empty(field->type));
    return Row(*tag.table, 0, std::move(blanks));
}

bool Database::exists(const Tag& tag, const Key& key)
{
    return exists(Query(tag, key));
}

std::vector<Row> Database::rows(const Query& query)
{
    return m_session->rows(*query.parts().table, m_session->writer().selectRows(query));
}

std::optional<Row> Database::first(Query query)
{
    std::vector<Row> found = rows(query.limit(1));
    return found.empty() ? std::nullopt : std::optional(std::move(found.front()));
}

std::vector<Row> Database::rows(std::vector<Query> queries, int limit)
{
    if (queries.empty())
        return {};
    // Each query gets the full limit because the first one alone may have to fill it: with three
    // queries and a limit of 20, any of them may supply all 20. The limit is given again for the
    // combined statement.
    for (Query& query : queries)
        query.limit(limit);
    if (queries.size() == 1)
        return rows(queries.front());
    // The rows are all read as rows of the first query's table, so the queries must be about the
    // same table.
    return m_session->rows(*queries.front().parts().table, m_session->writer().selectRows(queries, limit));
}

std::vector<Record> Database::records(const Query& query)
{
    // One description of the columns is shared by all the records and lives as long as any of
    // them.
    const auto columns = std::make_shared<const Record::Columns>(query);
    std::vector<Record> records;
    m_session->run(m_session->writer().select(query),
                   [&](std::vector<Value>& values) { records.emplace_back(columns, std::move(values)); });
    return records;
}

std::vector<std::vector<Record>> Database::recordsTogether(std::span<const Query> queries)
{
    // Sized beforehand, so that each query has its own place, which stays empty when it finds
    // nothing. The sinks refer to this vector and run only after the loop, hence they keep `at` by
    // value.
    std::vector<std::vector<Record>> records(queries.size());
    std::vector<Statement> statements;
    std::vector<ValueSink> sinks;
    for (size_t at = 0; at < queries.size(); ++at) {
        statements.push_back(m_session->writer().select(queries[at]));
        sinks.emplace_back([&records, at, columns = std::make_shared<const Record::Columns>(queries[at])](
                               std::vector<Value>& values) { records[at].emplace_back(columns, std::move(values)); });
    }
    m_session->runTogether(statements, sinks);
    return records;
}

Value Database::value(Query query)
{
    return singleValue(*m_session, m_session->writer().select(query.limit(1)));
}

qint64 Database::count(Query query)
{
    return singleValue(*m_session, m_session->writer().count(query)).number().toInt();
}

bool Database::exists(const Query& query)
{
    return singleValue(*m_session, m_session->writer().exists(query)).logical();
}

Stream Database::stream(const Query& query)
{
    const Statement statement = m_session->writer().select(query);
    auto columns = std::make_shared<const Record::Columns>(query);
    // Outside a transaction the engine's open result is passed on and read as the caller goes.
    // Inside one the whole result is held in memory, so a large query costs accordingly.
    if (!inTransaction())
        return {m_session->use([&](Engine& engine) { return engine.open(statement); }), std::move(columns)};

    auto source = std::make_unique<ValuesInMemory>();
    m_session->run(statement, [&](std::vector<Value>& values) { source->add(values); });
    return {std::move(source), std::move(columns)};
}

Cells Database::cells(const Query& query)
{
    const Statement statement = m_session->writer().select(query);
    auto columns = std::make_shared<const Record::Columns>(query);
    if (!inTransaction())
        return {m_session->use([&](Engine& engine) { return engine.open(statement); }), std::move(columns),
                statement.columns};

    // ValuesInMemory can fill cells too, so the reader gets the same kind of result in both cases.
    auto source = std::make_unique<ValuesInMemory>();
    m_session->run(statement, [&](std::vector<Value>& values) { source->add(values); });
    return {std::move(source), std::move(columns), statement.columns};
}

void Database::each(const Query& query, const std::function<void(const Record&)>& visit)
{
    // Inside a transaction the rows are read before the first visit, so `visit` can write to the
    // same table without meeting its own changes.
    Stream records = stream(query);
    while (const Record* record = records.next())
        visit(*record);
}

bool Database::insertRow(Row& row, bool onlyIfAbsent, const Expr& onlyWhen)
{
    Statement statement = m_session->writer().insert(row, onlyIfAbsent, {}, onlyWhen);
    const RowId id = m_session->use([&](Engine& engine) { return engine.insert(std::move(statement)); });
    m_session->noteAutocommit();
    // An id of 0 means that nothing was inserted, because the row was there already or `onlyWhen`
    // did not hold. The row then stays unstored.
    if (id != 0)
        row.markStored(id, m_session->fate());
    return id != 0;
}

void Database::insert(Row& row)
{
    insertRow(row, false);
}

bool Database::insertIfAbsent(Row& row, const Expr& onlyWhen)
{
    return insertRow(row, true, onlyWhen);
}

qint64 Database::insertFrom(const Table& table, const std::vector<Assignment>& columns, const Query& source)
{
    return m_session->run(m_session->writer().insertFrom(table, columns, source));
}

void Database::insertAll(std::span<const Row> rows)
{
    if (rows.empty())
        return;
    const Table& table = tableOfAll(rows);
    // The transaction makes the load a single unit. The rows are const and are not marked as
    // stored, so the caller does not learn their ids.
    transaction([&] { m_session->use([&](Engine& engine) { engine.load(table.name(), rows, false); }); });
}

void Database::insertAllLater(std::span<const Row> rows)
{
    // Outside a transaction there is no later moment to write at, so the rows are loaded now.
    if (!inTransaction())
        return insertAll(rows);
    if (rows.empty())
        return;
    const Table& table = tableOfAll(rows);
    m_session->use([&](Engine& engine) { engine.loadLater(table.name(), rows); });
}

void Database::insertLater(const Row& row, const std::vector<Assignment>& computed)
{
    if (computed.empty())
        return insertAllLater({&row, 1});
    // Computed columns are expressions for the database to work out, so the row needs a statement
    // of its own instead of the bulk load.
    const Statement statement = m_session->writer().insert(row, false, computed);
    if (!inTransaction())
        m_session->run(statement);
    else
        m_session->use([&](Engine& engine) { engine.runLater(statement, {}); });
}

void Database::saveLater(Row& row)
{
    // A new row is saved at once, because insertRow needs the id that the engine returns.
    if (!inTransaction() || !row.isStored())
        return save(row);
    const std::vector<Assignment> assignments = changes(row);
    if (assignments.empty())
        return;
    const Statement statement = m_session->writer().update(row.table(), rowId(row.table()) == row.id(), assignments,
                                                           SqlWriter::Result::Nothing);
    // A missing row comes to light only when the statement runs, so the Conflict can be thrown
    // from a later call than this one. The callback refers to the table, not to the row, which may
    // be gone by then.
    m_session->use([&](Engine& engine) {
        engine.runLater(statement, [&table = row.table()](qint64 written) {
            if (written == 0)
                throw Error(Error::Conflict, table.name());
        });
    });
    // Marked before the write has run, so that a second saveLater sends only what changed since.
    row.markStored(row.id(), m_session->fate());
}

void Database::updateLater(const Table& table, const Expr& where, const std::vector<Assignment>& assignments)
{
    if (!inTransaction()) {
        update(table, where, assignments);
        return;
    }
    // Without assignments there is nothing to write, and no count is reported from here in any
    // case.
    if (assignments.empty())
        return;
    const Statement statement = m_session->writer().update(table, where, assignments, SqlWriter::Result::Nothing);
    m_session->use([&](Engine& engine) { engine.runLater(statement, {}); });
}

std::vector<Assignment> Database::changes(const Row& row)
{
    // Only the changed fields are written, so a save does not overwrite what others wrote in the
    // remaining fields.
    std::vector<Assignment> assignments;
    for (const AnyField* field : row.changedFields())
        assignments.push_back(assign(*field, row.value(*field)));
    return assignments;
}

bool Database::writeChanges(Row& row, const Expr& condition)
{
    const std::vector<Assignment> assignments = changes(row);
    // An unchanged row counts as written without a statement, so this does not show whether the
    // row still exists.
    if (assignments.empty())
        return true;
    // No row updated means that the row is gone or that `condition` no longer holds; the caller
    // decides whether that is an error. The row keeps its changes.
    if (update(row.table(), rowId(row.table()) == row.id() && condition, assignments) == 0)
        return false;
    row.markStored(row.id(), m_session->fate());
    return true;
}

void Database::save(Row& row)
{
    // There is no condition here besides the id, so the last writer wins on a field, and Conflict
    // means that the row has gone.
    if (!row.isStored())
        insert(row);
    else if (!writeChanges(row, {}))
        throw Error(Error::Conflict, row.table().name());
}

bool Database::saveIfUnchanged(Row& row)
{
    if (!row.isStored())
        return insertRow(row, false);
    // Only the fields about to be written are compared with what was read. If a price went from 10
    // to 12 here, the update asks for a price of 10; when someone else made it 11, no row matches
    // and the answer is false. A change by others in another field does not stand in the way.
    Expr asRead;
    for (const AnyField* field : row.changedFields())
        asRead = asRead && *field == row.original(*field);
    return writeChanges(row, asRead);
}

qint64 Database::update(const Table& table, const Expr& where, const std::vector<Assignment>& assignments)
{
    // Still gives the number of rows that match, so the result means the same with and without
    // assignments.
    if (assignments.empty())
        return count(Query(table).where(where));
    return m_session->run(m_session->writer().update(table, where, assignments, SqlWriter::Result::Nothing));
}

std::vector<Row> Database::updateAndRead(const Table& table, const Expr& where,
                                         const std::vector<Assignment>& assignments)
{
    if (assignments.empty())
        return rows(Query(table).where(where));
    // The rows come from the update itself. Selecting them afterwards with the same `where` could
    // miss those that no longer match because of the new values.
    std::vector<Row> rows =
        m_session->rows(table, m_session->writer().update(table, where, assignments, SqlWriter::Result::Rows));
    // An update promises no order for the rows it returns, so they are put in order of id.
    std::ranges::sort(rows, {}, &Row::id);
    return rows;
}

void Database::runTransaction(const std::function<void()>& work)
{
    // Work can run again after a deadlock or a failed serialization, as Activity::retries counts,
    // so what it changes outside the database must bear repeating.
    m_session->transaction(work);
}

void Database::readSnapshot(const std::function<void()>& work)
{
    m_session->snapshot(work);
}

bool Database::attempt(const std::function<bool()>& work)
{
    return m_session->attempt(work);
}

bool Database::inTransaction() const
{
    return m_session->inTransaction();
}

void Database::afterTransaction(std::function<void()> action)
{
    m_session->afterwards(std::move(action), false);
}

void Database::afterCommit(std::function<void()> action)
{
    // The flag is the only difference from afterTransaction: true asks for the action after a
    // commit.
    m_session->afterwards(std::move(action), true);
}

EditLock Database::tryLock(const Table& table, RowId id)
{
    // The lock is a name in the session's lock table, such as "row lvpx 12". The overload for
    // several rows must build it in the same way, or the two would not exclude each other.
    return m_session->locks().tryLock(QString("row %1 %2").arg(table.name()).arg(id));
}

std::vector<EditLock> Database::tryLock(std::span<const Row* const> rows)
{
    // The names go to the lock table in one call, not one by one.
    QStringList names;
    for (const Row* row : rows)
        names << QString("row %1 %2").arg(row->table().name()).arg(row->id());
    return m_session->locks().tryLock(names);
}

EditLock Database::tryLock(const QString& name)
{
    // The prefix keeps free names apart from row locks: a caller's "row lvpx 12" becomes "name row
    // lvpx 12".
    return m_session->locks().tryLock("name " + name);
}

bool Database::tryExclusiveUse()
{
    return m_session->use([](Engine& engine) { return engine.tryExclusiveUse(); });
}

void Database::endExclusiveUse()
{
    m_session->use([](Engine& engine) { engine.endExclusiveUse(); });
}

} // namespace orbelin::db
