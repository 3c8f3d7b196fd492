#include "platform/db/record.h"

#include "platform/db/engine.h"
#include "platform/db/error.h"
#include "platform/db/query.h"

namespace orbelin::db {

Record::Columns::Columns(const Query& query) : m_selected(query.parts().columns)
{
    for (const Expr& column : m_selected)
        m_selectedFields.push_back(column.field());
    if (!m_selected.empty())
        return;
    m_tables.push_back(query.parts().table);
    for (const Query::Join& join : query.parts().joins)
        m_tables.push_back(join.table);
}

int Record::Columns::indexOf(const AnyField& field) const
{
    if (m_selected.empty())
        return indexOf(*field.table) + field.index;
    const auto found = std::ranges::find(m_selectedFields, &field);
    if (found == m_selectedFields.end())
        throw Error(Error::UnknownName, field.name);
    return static_cast<int>(found - m_selectedFields.begin());
}

int Record::Columns::indexOf(const Expr& column) const
{
    if (column.field())
        return indexOf(*column.field());
    const auto found = std::ranges::find(m_selected, &column.node(), [](const Expr& expr) { return &expr.node(); });
    if (found == m_selected.end())
        throw Error(Error::UnknownName, column.toString());
    return static_cast<int>(found - m_selected.begin());
}

int Record::Columns::indexOf(const Table& table) const
{
    size_t position = 0;
    for (const Table* candidate : m_tables) {
        if (candidate == &table)
            return static_cast<int>(position);
        position += candidate->fields().size() + 1;
    }
    throw Error(Error::UnknownName, table.name());
}

Record::Record(std::shared_ptr<const Columns> columns, std::vector<Value> values)
    : m_columns(std::move(columns)), m_values(std::move(values))
{
}

Row Record::row(const Table& table) const
{
    const auto first = m_values.begin() + m_columns->indexOf(table);
    const auto id = first + std::ssize(table.fields());
    return Row(table, id->number().toInt(), {first, id});
}

Stream::Stream(std::unique_ptr<ValueSource> source, std::shared_ptr<const Record::Columns> columns)
    : m_source(std::move(source)), m_record(std::move(columns))
{
}

Stream::Stream(Stream&&) noexcept = default;
Stream& Stream::operator=(Stream&&) noexcept = default;
Stream::~Stream() = default;

const Record* Stream::next()
{
    if (m_source && m_source->next(m_record.m_values))
        return &m_record;
    m_source.reset();
    return nullptr;
}

} // namespace orbelin::db
