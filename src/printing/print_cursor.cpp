#include "printing/print_cursor.h"

#include "core/history_list.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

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

PrintCursor::PrintCursor(QString prefix, const CursorColumns& columns) : m_cells(std::make_shared<std::vector<Value>>())
{
    auto shape = std::make_shared<Line::Shape>(Line::Shape{std::move(prefix), &columns, columns.list(), {}});
    for (const CursorColumn& column : shape->columns)
        shape->emptyRow.push_back(Value::empty(column.type));
    m_shape = std::move(shape);
}

PrintCursor::PrintCursor(QString prefix, const CursorColumns& columns, size_t size, MakeRow make)
    : PrintCursor(std::move(prefix), columns)
{
    if (size > 0)
        m_made = std::make_shared<const Made>(Made{size, std::move(make)});
}

size_t PrintCursor::size() const
{
    if (m_made)
        return m_made->size;
    return m_shape->columns.empty() ? 0 : m_cells->size() / m_shape->columns.size();
}

void PrintCursor::make(const Line::Shape& shape, const Made& made, size_t row, report::Values& values)
{
    values = shape.emptyRow;
    Line line(shape, values);
    made.make(row, line);
}

std::vector<Value>& PrintCursor::cells()
{
    if (m_made) {
        const std::shared_ptr<const Made> made = std::exchange(m_made, nullptr);
        auto all = std::make_shared<std::vector<Value>>();
        all->reserve(made->size * m_shape->columns.size());
        report::Values values;
        for (size_t row = 0; row < made->size; ++row) {
            make(*m_shape, *made, row, values);
            std::ranges::move(values, std::back_inserter(*all));
        }
        m_cells = std::move(all);
    }
    if (m_cells.use_count() > 1)
        m_cells = std::make_shared<std::vector<Value>>(*m_cells);
    return *m_cells;
}

int PrintCursor::indexOf(const QString& column) const
{
    const auto& columns = m_shape->columns;
    const auto found = std::ranges::find_if(
        columns, [&](const CursorColumn& known) { return known.name.compare(column, Qt::CaseInsensitive) == 0; });
    return found == columns.end() ? -1 : int(found - columns.begin());
}

int PrintCursor::columnOf(const QString& column) const
{
    const int index = indexOf(column);
    if (index < 0)
        throw std::logic_error(
            QString("The print cursor %1 has no column %2").arg(m_shape->prefix, column).toStdString());
    return index;
}

PrintCursor::Line& PrintCursor::Line::set(Column column, Value value)
{
    if (&column.set() != m_shape->set)
        throw std::logic_error(
            QString("The print cursor %1 has another set of columns").arg(m_shape->prefix).toStdString());
    const CursorColumn& known = m_shape->columns[column.index()];
    if (value.type() != known.type)
        throw std::logic_error(
            QString("The column %1 of the print cursor takes another type").arg(known.name).toStdString());
    Value& cell =
        m_values ? (*m_values)[column.index()] : m_cursor->cells()[m_row * m_shape->columns.size() + column.index()];
    cell = fitted(known, std::move(value));
    return *this;
}

PrintCursor::Line PrintCursor::add()
{
    std::vector<Value>& all = cells();
    all.insert(all.end(), m_shape->emptyRow.begin(), m_shape->emptyRow.end());
    return Line(*this, size() - 1);
}

void PrintCursor::reserve(size_t rows)
{
    cells().reserve(rows * m_shape->columns.size());
}

void PrintCursor::sortBy(std::initializer_list<Column> columns)
{
    std::vector<size_t> keys;
    for (const Column column : columns) {
        if (&column.set() != m_shape->set)
            throw std::logic_error(
                QString("The print cursor %1 has another set of columns").arg(m_shape->prefix).toStdString());
        keys.push_back(column.index());
    }
    const size_t width = m_shape->columns.size();
    const std::vector<Value>& unsorted = cells();
    std::vector<size_t> order(size());
    for (size_t row = 0; row < order.size(); ++row)
        order[row] = row;
    std::ranges::stable_sort(order, [&](size_t left, size_t right) {
        for (const size_t key : keys) {
            if (unsorted[left * width + key] < unsorted[right * width + key])
                return true;
            if (unsorted[right * width + key] < unsorted[left * width + key])
                return false;
        }
        return false;
    });
    auto sorted = std::make_shared<std::vector<Value>>();
    sorted->reserve(unsorted.size());
    for (const size_t row : order)
        sorted->insert(sorted->end(), unsorted.begin() + ptrdiff_t(row * width),
                       unsorted.begin() + ptrdiff_t((row + 1) * width));
    m_cells = std::move(sorted);
}

Value PrintCursor::value(size_t row, const QString& column) const
{
    if (row >= size())
        throw std::out_of_range("A print cursor has no such row");
    const size_t at = size_t(columnOf(column));
    if (!m_made)
        return (*m_cells)[row * m_shape->columns.size() + at];
    if (m_madeValues.empty() || m_madeRow != row) {
        make(*m_shape, *m_made, row, m_madeValues);
        m_madeRow = row;
    }
    return m_madeValues[at];
}

report::Rows PrintCursor::rows() const
{
    std::vector<report::Column> columns;
    for (const CursorColumn& column : m_shape->columns)
        columns.emplace_back(m_shape->prefix + column.name, column.type,
                             column.type == ValueType::Number ? column.decimals : -1);
    if (m_made)
        return report::Rows(std::move(columns), [shape = m_shape, made = m_made] {
            return report::Rows::Reader([shape, made, next = size_t(0)](report::Values& row) mutable {
                if (next == made->size)
                    return false;
                make(*shape, *made, next++, row);
                return true;
            });
        });
    const size_t width = m_shape->columns.size();
    return report::Rows(std::move(columns), [cells = m_cells, width] {
        return report::Rows::Reader([cells, width, next = size_t(0)](report::Values& row) mutable {
            if (next == cells->size())
                return false;
            row.assign(cells->begin() + ptrdiff_t(next), cells->begin() + ptrdiff_t(next + width));
            next += width;
            return true;
        });
    });
}

PrintCursor summedRuns(const PrintCursor& lines, const CursorColumns& columns,
                       std::initializer_list<CursorColumns::Column> keys,
                       std::initializer_list<CursorColumns::Column> kept,
                       std::initializer_list<CursorColumns::Column> summed, Progress* progress)
{
    const report::Rows rows = lines.rows();
    const auto placesOf = [&](std::initializer_list<CursorColumns::Column> named) {
        std::vector<size_t> places;
        for (CursorColumns::Column column : named) {
            const QString& name = columns.list().at(column.index()).name;
            const auto found = std::ranges::find(rows.columns(), name, &report::Column::name);
            if (found == rows.columns().end())
                throw std::logic_error(QString("The lines have no column %1").arg(name).toStdString());
            places.push_back(size_t(found - rows.columns().begin()));
        }
        return places;
    };
    const std::vector<size_t> keptAt = placesOf(kept);

    PrintCursor runs({}, columns);
    const auto total = [&](const report::Values& last, const std::vector<Decimal>& sums) {
        PrintCursor::Line row = runs.add();
        for (size_t at = 0; at < keptAt.size(); ++at)
            row.set(kept.begin()[at], last[keptAt[at]]);
        for (size_t figure = 0; figure < summed.size(); ++figure)
            row.set(summed.begin()[figure], sums[figure]);
    };
    return HistoryList(progress)
        .totals(rows, placesOf(keys), placesOf(summed), total)
        .rows(PrintCursor({}, columns), [&] { return std::move(runs); });
}

} // namespace orbelin::printing
