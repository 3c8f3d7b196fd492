#include "platform/report/rows.h"

#include "platform/db/row_set.h"
#include "platform/report/error.h"

namespace orbelin::report {
namespace {

std::vector<Column> columnsOf(const db::Table& table)
{
    std::vector<Column> columns;
    for (const db::AnyField* field : table.fields())
        columns.emplace_back(*field);
    return columns;
}

std::vector<Values> valuesOf(const db::RowSet& rows)
{
    std::vector<Values> values;
    values.reserve(rows.size());
    for (const db::Row& row : rows)
        values.push_back(row.values());
    return values;
}

/// What the query selects; every field of its tables when it does not say.
std::vector<db::Expr> selection(const db::Query::Parts& query)
{
    if (!query.columns.empty())
        return query.columns;
    std::vector<const db::Table*> tables{query.table};
    for (const db::Query::Join& join : query.joins)
        tables.push_back(join.table);

    std::vector<db::Expr> fields;
    for (const db::Table* table : tables) {
        for (const db::AnyField* field : table->fields())
            fields.emplace_back(*field);
    }
    return fields;
}

} // namespace

bool readsField(const QSet<QString>& names, const db::AnyField& field)
{
    const QString name = QString::fromUtf8(field.name).toLower();
    return names.contains(QStringLiteral("*")) || names.contains(name) ||
           names.contains(QString::fromUtf8(field.table->name()).toLower() + '.' + name);
}

Column::Column(QString name, ValueType type, int decimals) : name(std::move(name)), type(type), decimals(decimals) {}

Column::Column(const db::AnyField& field)
    : name(field.name), type(field.type), decimals(field.decimals), table(field.table->name())
{
}

Rows::Rows(std::vector<Column> columns, std::function<Reader()> open)
    : m_columns(std::move(columns)), m_open(std::move(open))
{
}

Rows::Rows(std::vector<Column> columns, std::vector<Values> rows) : m_columns(std::move(columns))
{
    auto shared = std::make_shared<const std::vector<Values>>(std::move(rows));
    m_open = [shared] {
        return [shared, next = size_t(0)](Values& row) mutable {
            if (next == shared->size())
                return false;
            row = (*shared)[next++];
            return true;
        };
    };
    m_count = [shared] { return qint64(shared->size()); };
}

Rows::Rows(const db::RowSet& rows) : Rows(columnsOf(rows.table()), valuesOf(rows)) {}

struct Rows::Source {
    db::Database* database;
    db::Query query;
    std::vector<db::Expr> selected;
    std::vector<Column> computed;
};

Rows::Rows(db::Database& database, const db::Query& query, const std::vector<Column>& computed)
{
    stream(database, query, selection(query.parts()), computed);
}

void Rows::stream(db::Database& database, const db::Query& query, const std::vector<db::Expr>& selected,
                  const std::vector<Column>& computed)
{
    size_t named = 0;
    for (const db::Expr& column : selected) {
        if (column.field()) {
            m_columns.emplace_back(*column.field());
        } else {
            m_columns.push_back(computed.at(named++));
            m_columns.back().type = column.type();
        }
    }
    m_source = std::make_shared<const Source>(Source{&database, query, selected, computed});
    m_open = [&database, query = db::Query(query).select(selected)] {
        return [stream = std::make_shared<db::Stream>(database.stream(query))](Values& row) {
            const db::Record* record = stream->next();
            if (record)
                row = record->values();
            return record != nullptr;
        };
    };
    m_count = [&database, query = db::Query(query).select(selected)] { return database.count(query); };
}

Rows Rows::only(const QSet<QString>& names) const
{
    if (!m_source || names.contains(QStringLiteral("*")))
        return *this;
    std::vector<db::Expr> selected;
    for (const db::Expr& column : m_source->selected) {
        const db::AnyField* field = column.field();
        if (!field || readsField(names, *field))
            selected.push_back(column);
    }
    if (selected.size() == m_source->selected.size())
        return *this;
    Rows narrowed;
    narrowed.stream(*m_source->database, m_source->query, selected, m_source->computed);
    return narrowed;
}

Rows::Reader Rows::read() const
{
    if (!m_open)
        return [](Values&) { return false; };
    return [next = m_open(), width = m_columns.size()](Values& row) {
        if (!next(row))
            return false;
        if (row.size() != width)
            throw Error(
                QString("Een rij van het rapport heeft %1 waarden voor %2 kolommen.").arg(row.size()).arg(width));
        return true;
    };
}

bool Rows::isEmpty() const
{
    Values row;
    return !read()(row);
}

qint64 Rows::count() const
{
    if (m_count)
        return m_count();
    qint64 counted = 0;
    Values row;
    for (const Reader next = read(); next(row);)
        ++counted;
    return counted;
}

Rows Rows::single(qint64 index) const
{
    return Rows(m_columns, [all = *this, index] {
        Reader next = all.read();
        bool read = false;
        return Reader([next, index, read](Values& values) mutable {
            if (std::exchange(read, true))
                return false;
            for (qint64 passed = 0; passed < index; ++passed)
                if (!next(values))
                    return false;
            return next(values);
        });
    });
}

} // namespace orbelin::report
