#pragma once

#include "platform/report/rows.h"

#include <QStringList>

// The rows that a document print hands its layout: one per printed line, with the columns that the layout reads.

namespace orbelin::printing {

struct CursorColumn;

/// The columns of a line that the shared document layout reads, alike in every document print; each print adds its
/// own after them.
std::vector<CursorColumn> documentLineColumns();

struct CursorColumn {
    /// Without the cursor's prefix, as the layout reads it after that prefix: "DOMS" of "LB_DOMS".
    QString name;
    ValueType type = ValueType::Text;
    /// A text is cut to it.
    int width = 0;
    /// A number is rounded to them when it is set.
    int decimals = 0;
};

class PrintCursor {
public:
    /// The columns are named `prefix` + name. Every row starts empty: "", 0 or false.
    PrintCursor(QString prefix, std::vector<CursorColumn> columns);

    class Line {
    public:
        /// Throws std::logic_error for a column that the cursor lacks.
        Line& set(const QString& column, Value value);
        /// Only where the cursor has the column, for what several kinds of print share.
        Line& setIfAny(const QString& column, Value value);

    private:
        friend class PrintCursor;
        Line(PrintCursor& cursor, size_t row) : m_cursor(cursor), m_row(row) {}
        PrintCursor& m_cursor;
        size_t m_row;
    };

    Line add();
    /// A copy of that row, added at the end.
    Line addCopyOf(size_t row);
    /// By these columns, in their order; rows with equal keys keep the order in which they were added.
    void sortBy(const QStringList& columns);

    bool has(const QString& column) const { return indexOf(column) >= 0; }
    size_t size() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.empty(); }
    const Value& value(size_t row, const QString& column) const;
    QString text(size_t row, const QString& column) const { return value(row, column).text(); }
    Decimal number(size_t row, const QString& column) const { return value(row, column).number(); }
    bool flag(size_t row, const QString& column) const { return value(row, column).logical(); }

    report::Rows rows() const;

private:
    int indexOf(const QString& column) const;
    int columnOf(const QString& column) const;

    QString m_prefix;
    std::vector<CursorColumn> m_columns;
    std::vector<report::Values> m_rows;
};

} // namespace orbelin::printing
