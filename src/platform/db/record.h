#pragma once

#include "platform/db/row.h"

namespace orbelin::db {

/// One line of a query's result, which may join tables and hold computed columns.
class Record {
public:
    /// Where each field and expression of a query stands in its records.
    class Columns {
    public:
        explicit Columns(const Query& query);

        int indexOf(const AnyField& field) const;
        int indexOf(const Expr& column) const;
        /// The position of the table's first field; its row id follows the last.
        int indexOf(const Table& table) const;

    private:
        std::vector<Expr> m_selected;
        std::vector<const AnyField*> m_selectedFields;
        std::vector<const Table*> m_tables;
    };

    explicit Record(std::shared_ptr<const Columns> columns, std::vector<Value> values = {});

    /// These throw Error (UnknownName) for what the query did not select.
    template <class T>
    const T& operator[](const Field<T>& field) const
    {
        return at(m_columns->indexOf(field)).template as<T>();
    }
    /// A field, or the very expression that was selected (or a copy of it).
    const Value& value(const Expr& column) const { return at(m_columns->indexOf(column)); }
    const Value& at(int column) const { return m_values.at(column); }
    const std::vector<Value>& values() const { return m_values; }
    /// For a query without select(): the row of one of its tables. It is not stored when a left join found none.
    Row row(const Table& table) const;

private:
    friend class Stream;

    std::shared_ptr<const Columns> m_columns;
    std::vector<Value> m_values;
};

class ValueSource;

/// A long result, as it was at the start. Opened outside a transaction it is read in flat memory. Other statements may
/// run while it is open; it must not outlive its database.
class Stream {
public:
    Stream(std::unique_ptr<ValueSource> source, std::shared_ptr<const Record::Columns> columns);
    Stream(Stream&&) noexcept;
    Stream& operator=(Stream&&) noexcept;
    ~Stream();

    /// The next record, valid until the next call; null at the end.
    const Record* next();

private:
    std::unique_ptr<ValueSource> m_source;
    Record m_record;
};

} // namespace orbelin::db
