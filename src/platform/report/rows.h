#pragma once

#include "platform/values/value.h"

#include <QSet>

#include <functional>
#include <memory>
#include <vector>

namespace orbelin::db {
class Database;
class Expr;
class Query;
class RowSet;
struct AnyField;
} // namespace orbelin::db

namespace orbelin::report {

struct Column {
    Column(QString name, ValueType type = ValueType::Text, int decimals = -1);
    Column(const char* name) : Column(QString::fromUtf8(name)) {}
    Column(const db::AnyField& field);

    QString name;
    ValueType type;
    /// With how many decimals a number prints unless the layout says otherwise; -1 for as many as it has.
    int decimals;
    /// A layout may also write `table.name`.
    QString table;
    /// False for a column that the program works out for the layout beside the data: a flat export leaves it out.
    bool exported = true;
};

using Values = std::vector<Value>;

/// Whether a layout that reads `names` (in small letters) reads the field: by its name, as `table.name`, or as any name
/// when they hold "*".
bool readsField(const QSet<QString>& names, const db::AnyField& field);

/// The rows that a report runs over. They can be read any number of times, and are cheap to copy.
class Rows {
public:
    /// Puts the next row's values, one per column, in its argument; false after the last row.
    using Reader = std::function<bool(Values&)>;

    Rows() = default;
    Rows(std::vector<Column> columns, std::vector<Values> rows);
    /// Rows that are made as they are read; `open` starts a new reading.
    Rows(std::vector<Column> columns, std::function<Reader()> open);
    /// A copy of the rows as they are now.
    Rows(const db::RowSet& rows);
    /// Streams the query, so the database must outlive these rows. Fields keep their names; `computed` names the
    /// other selected columns, in their order.
    Rows(db::Database& database, const db::Query& query, const std::vector<Column>& computed = {});

    const std::vector<Column>& columns() const { return m_columns; }
    Reader read() const;
    bool isEmpty() const;
    /// How many rows there are: counted by the database for rows that it streams, known for rows given whole, and
    /// read through only for rows that are made as they are read.
    qint64 count() const;
    /// Rows read from the database select only the fields that `names` holds (in small letters, by name or as
    /// `table.name`), besides the computed columns; all of them when it holds "*". Other rows stay as they are.
    Rows only(const QSet<QString>& names) const;
    /// The row at `index`, from 0, alone; none when there are fewer rows.
    Rows single(qint64 index) const;

private:
    void stream(db::Database& database, const db::Query& query, const std::vector<db::Expr>& selected,
                const std::vector<Column>& computed);

    std::vector<Column> m_columns;
    std::function<Reader()> m_open;
    /// The count, where it is known without reading the rows.
    std::function<qint64()> m_count;
    /// What streamed rows were made of, so that `only` can narrow them.
    struct Source;
    std::shared_ptr<const Source> m_source;
};

} // namespace orbelin::report
