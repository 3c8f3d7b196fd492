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
struct ColumnType;

/// One value of a result row as the engine hands it over, without a Value made for it. Its kind is that of its column.
struct Cell {
    std::string_view text; ///< Text: UTF-8, in the engine's memory
    Decimal number;        ///< Number
    /// Logical: 0 or 1; Date: yyyymmdd; DateTime: yyyymmddhhmmss; 0 for the empty date.
    qint64 digits = 0;
};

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

/// A long result read cell by cell, as Stream reads it but without a Value per cell: a number is handed over as the
/// engine has it, a text as its UTF-8 for as long as the row is current, and the row's place is reused. For lists
/// that add up many rows and keep few of their values. Each getter throws TypeMismatch for a column of another type.
class Cells {
public:
    Cells(std::unique_ptr<ValueSource> source, std::shared_ptr<const Record::Columns> columns,
          const std::vector<ColumnType>& types);
    Cells(Cells&&) noexcept;
    Cells& operator=(Cells&&) noexcept;
    ~Cells();

    /// Moves to the next row; false at the end.
    bool next();

    /// These throw Error (UnknownName) for what the query did not select. Look the places up once, before the rows.
    int indexOf(const AnyField& field) const { return m_columns->indexOf(field); }
    int indexOf(const Expr& column) const { return m_columns->indexOf(column); }

    /// The text as the engine keeps it, valid until the next row. A text that starts with a byte order mark keeps it.
    std::string_view utf8(int column) const { return cell(column, ValueType::Text).text; }
    QString text(int column) const;
    const Decimal& number(int column) const { return cell(column, ValueType::Number).number; }
    bool logical(int column) const { return cell(column, ValueType::Logical).digits != 0; }
    QDate date(int column) const { return dateOf(cell(column, ValueType::Date).digits); }
    /// A date as the number yyyymmdd, 0 for the empty date: cheaper to compare and keep than a QDate.
    qint64 dateDigits(int column) const { return cell(column, ValueType::Date).digits; }
    QDateTime dateTime(int column) const;

    /// A text of the engine's UTF-8, as text() makes it: for cells whose bytes were kept past their row.
    static QString textOf(std::string_view utf8);
    static qint64 digitsOf(QDate date);
    static qint64 digitsOf(const QDateTime& moment);
    static QDate dateOf(qint64 digits);

private:
    /// Before the first row and after the last there are no cells: that throws std::out_of_range.
    const Cell& cell(int column, ValueType type) const
    {
        const Cell& found = m_cells.at(size_t(column));
        if (m_types[size_t(column)] != type)
            throwMismatch(column, type);
        return found;
    }
    [[noreturn]] void throwMismatch(int column, ValueType wanted) const;

    std::unique_ptr<ValueSource> m_source;
    std::shared_ptr<const Record::Columns> m_columns;
    std::vector<ValueType> m_types;
    std::vector<Cell> m_cells;
};

} // namespace orbelin::db
