/*
 * Gives the flat list of values of a result its meaning. Columns finds the position of a field,
 * expression or table, and Record uses it to cut out a table's row. Stream and Cells each take one
 * record at a time from a source into a buffer they reuse, and let go of the source at its end.
 * The date helpers of Cells turn dates into decimal digits and back, with 0 for no date.
 */
#include "platform/db/record.h"

#include "platform/db/engine.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/values/characters.h"

namespace orbelin::db {

Record::Columns::Columns(const Query& query) : m_selected(query.parts().columns)
{
    // An expression that is no plain field leaves a null here, which keeps the positions equal to
    // those in the selection.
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
    // Compares the address of the node, not its content: the same expression written out a second
    // time is not found.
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
        // The row id follows the fields of each table. After a first table of three fields, at 0
        // to 2 with its id at 3, the next one starts at 4.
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

// The record belongs to the stream and is overwritten by the next call, so a caller that keeps it
// must copy it. After the end, further calls give null again.
const Record* Stream::next()
{
    if (m_source && m_source->next(m_record.m_values))
        return &m_record;
    m_source.reset();
    return nullptr;
}

Cells::Cells(std::unique_ptr<ValueSource> source, std::shared_ptr<const Record::Columns> columns,
             const std::vector<ColumnType>& types)
    : m_source(std::move(source)), m_columns(std::move(columns))
{
    for (const ColumnType& type : types)
        m_types.push_back(type.type);
}

Cells::Cells(Cells&&) noexcept = default;
Cells& Cells::operator=(Cells&&) noexcept = default;
Cells::~Cells() = default;

bool Cells::next()
{
    if (m_source && m_source->next(m_cells))
        return true;
    m_source.reset();
    // Leaves no values of the last record behind once the end is reached.
    m_cells.clear();
    return false;
}

QString Cells::text(int column) const
{
    return textOf(utf8(column));
}

QString Cells::textOf(std::string_view utf8)
{
    // An empty text comes back as a null QString.
    if (utf8.empty())
        return {};
    // Nearly every stored text is ASCII, whose bytes are its characters.
    if (std::ranges::all_of(utf8, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; }))
        return QString::fromLatin1(utf8.data(), std::ssize(utf8));
    return fromStoredUtf8(utf8.data(), std::ssize(utf8));
}

QDateTime Cells::dateTime(int column) const
{
    constexpr qint64 timeDigits = 1'000'000;
    const qint64 digits = cell(column, ValueType::DateTime).digits;
    // 20310405143005 splits into the date 20310405 and the time 143005, which gives 14, 30 and 5.
    const int time = int(digits % timeDigits);
    return digits == 0 ? QDateTime()
                       : QDateTime(dateOf(digits / timeDigits), QTime(time / 10'000, time / 100 % 100, time % 100));
}

qint64 Cells::digitsOf(QDate date)
{
    // The year is widened first, since dateTime digits need more than 32 bits. An invalid date
    // becomes 0, which dateOf() turns back into a null one.
    return date.isValid() ? qint64(date.year()) * 10'000 + date.month() * 100 + date.day() : 0;
}

qint64 Cells::digitsOf(const QDateTime& moment)
{
    if (!moment.isValid())
        return 0;
    const QTime time = moment.time();
    // Moves the date six digits up to make room for the time; milliseconds are dropped.
    return digitsOf(moment.date()) * 1'000'000 + time.hour() * 10'000 + time.minute() * 100 + time.second();
}

QDate Cells::dateOf(qint64 digits)
{
    return digits == 0 ? QDate() : QDate(int(digits / 10'000), int(digits / 100 % 100), int(digits % 100));
}

void Cells::throwMismatch(int column, ValueType wanted) const
{
    // Indexed by the value of ValueType, so the names must keep the order of its enumerators.
    static constexpr const char* names[] = {"text", "number", "logical", "date", "date and time"};
    throw TypeMismatch("Expected " + std::string(names[int(wanted)]) + " but column " + std::to_string(column) +
                       " holds " + names[int(m_types.at(size_t(column)))]);
}

} // namespace orbelin::db
