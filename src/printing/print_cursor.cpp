#include "printing/print_cursor.h"

#include <algorithm>
#include <stdexcept>

namespace orbelin::printing {

namespace {

Value fitted(const CursorColumn& column, Value value)
{
    if (column.type == ValueType::Text && column.width > 0 && value.text().size() > column.width)
        return value.text().left(column.width);
    if (column.type == ValueType::Number)
        return value.number().rounded(column.decimals);
    return value;
}

} // namespace

PrintCursor::PrintCursor(QString prefix, const CursorColumns& columns)
    : m_prefix(std::move(prefix)), m_set(&columns), m_columns(columns.list())
{
}

int PrintCursor::indexOf(const QString& column) const
{
    const auto found = std::ranges::find_if(
        m_columns, [&](const CursorColumn& known) { return known.name.compare(column, Qt::CaseInsensitive) == 0; });
    return found == m_columns.end() ? -1 : int(found - m_columns.begin());
}

int PrintCursor::columnOf(const QString& column) const
{
    const int index = indexOf(column);
    if (index < 0)
        throw std::logic_error(QString("The print cursor %1 has no column %2").arg(m_prefix, column).toStdString());
    return index;
}

PrintCursor::Line& PrintCursor::Line::set(Column column, Value value)
{
    if (&column.set() != m_cursor.m_set)
        throw std::logic_error(
            QString("The print cursor %1 has another set of columns").arg(m_cursor.m_prefix).toStdString());
    const CursorColumn& known = m_cursor.m_columns[column.index()];
    if (value.type() != known.type)
        throw std::logic_error(
            QString("The column %1 of the print cursor takes another type").arg(known.name).toStdString());
    m_cursor.m_rows[m_row][column.index()] = fitted(known, std::move(value));
    return *this;
}

PrintCursor::Line PrintCursor::add()
{
    report::Values& row = m_rows.emplace_back();
    for (const CursorColumn& column : m_columns)
        row.push_back(Value::empty(column.type));
    return Line(*this, m_rows.size() - 1);
}

void PrintCursor::sortBy(std::initializer_list<Column> columns)
{
    std::vector<size_t> keys;
    for (const Column column : columns) {
        if (&column.set() != m_set)
            throw std::logic_error(
                QString("The print cursor %1 has another set of columns").arg(m_prefix).toStdString());
        keys.push_back(column.index());
    }
    std::ranges::stable_sort(m_rows, [&](const report::Values& left, const report::Values& right) {
        for (const size_t key : keys) {
            if (left[key] < right[key])
                return true;
            if (right[key] < left[key])
                return false;
        }
        return false;
    });
}

const Value& PrintCursor::value(size_t row, const QString& column) const
{
    return m_rows.at(row)[size_t(columnOf(column))];
}

report::Rows PrintCursor::rows() const
{
    std::vector<report::Column> columns;
    for (const CursorColumn& column : m_columns)
        columns.emplace_back(m_prefix + column.name, column.type,
                             column.type == ValueType::Number ? column.decimals : -1);
    return report::Rows(std::move(columns), m_rows);
}

} // namespace orbelin::printing
