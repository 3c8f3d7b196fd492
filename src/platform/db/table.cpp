/*
 * Collects the fields and tags of a table, finds them by name, and turns a row's key into text and
 * back. TableParts gathers the declarations, a Table reads them through a reference, and a
 * WorkTable owns both. Adding a tag works out anew which plain tags use another tag's index;
 * Tag::servedBy() and Tag::uniqueTwin() look that up. Tag::keyText() and Tag::keyFromText() must
 * agree on the widths of widthOf() and the formats of stepText() and stepValue().
 */
#include "platform/db/table.h"

#include "platform/db/error.h"
#include "platform/db/node.h"
#include "platform/db/row.h"

#include <algorithm>

namespace orbelin::db {

namespace {

/// The characters that a step of an order takes in the key's text.
int widthOf(const Expr& step)
{
    // Other operations add up their operands: a field of width 6 joined to a substring of length 4
    // takes 10.
    const Node& node = step.node();
    if (node.field)
        return node.field->width;
    if (node.operation == Operation::Substring || node.operation == Operation::Pad)
        return node.length;
    int width = 0;
    for (const Expr& operand : node.operands)
        width += widthOf(operand);
    return width;
}

// Fills the step to its width, so that the next one starts at a known position. An invalid date
// gives an empty text, which the filling turns into 8 blanks.
QString stepText(const Value& value, const Expr& step)
{
    switch (value.type()) {
    case ValueType::Text:
        return value.text().leftJustified(widthOf(step));
    case ValueType::Number:
        return value.number().toString(step.node().scale).rightJustified(widthOf(step));
    case ValueType::Logical:
        return value.logical() ? "T" : "F";
    case ValueType::Date:
        return value.date().toString("yyyyMMdd").leftJustified(8);
    case ValueType::DateTime:
        break;
    }
    return value.dateTime().toString("yyyyMMddHHmmss").leftJustified(14);
}

// The reverse of stepText(): a number loses its filling first and becomes 0 when it cannot be
// read; blanks give an invalid date.
Value stepValue(const QString& text, ValueType type)
{
    switch (type) {
    case ValueType::Text:
        return text;
    case ValueType::Number:
        return Decimal::parse(text.trimmed()).value_or(0);
    case ValueType::Logical:
        return text == "T";
    case ValueType::Date:
        return QDate::fromString(text, "yyyyMMdd");
    case ValueType::DateTime:
        break;
    }
    return QDateTime::fromString(text, "yyyyMMddHHmmss");
}

/// The same condition, and `longer` starts with all of the keys of `tag`, in the same directions.
bool startsWith(const Tag& longer, const Tag& tag)
{
    // The size goes first, as std::equal reads as many keys from `longer` as `tag` has.
    return longer.keys.size() >= tag.keys.size() && longer.where.toString() == tag.where.toString() &&
           std::equal(tag.keys.begin(), tag.keys.end(), longer.keys.begin(), [](const OrderKey& a, const OrderKey& b) {
               return a.descending == b.descending && a.expr.toString() == b.expr.toString();
           });
}

/// See Tag::servedBy(). Of equally long candidates a unique one wins, then the first declared; the longest never
/// has a server of its own but its unique twin, which then wins.
const Tag* serverAmong(const std::vector<const Tag*>& tags, const Tag& tag)
{
    if (tag.kind != Tag::Plain)
        return nullptr;
    const Tag* best = nullptr;
    for (const Tag* other : tags) {
        if (other == &tag || !startsWith(*other, tag))
            continue;
        const bool twin = other->kind != Tag::Plain && other->keys.size() == tag.keys.size();
        if (twin)
            return other;
        if (other->keys.size() == tag.keys.size())
            continue; // a plain tag alike shares the index by its name
        // For a plain tag on A, a plain one on A, B gives way to a unique one on A, C, and both to
        // one on A, B, C.
        if (!best || other->keys.size() > best->keys.size() ||
            (other->keys.size() == best->keys.size() && best->kind == Tag::Plain && other->kind != Tag::Plain))
            best = other;
    }
    return best;
}

template <class Named>
const Named* findByName(const std::vector<const Named*>& all, QStringView name)
{
    const auto found = std::ranges::find_if(all, [name](const Named* candidate) {
        const QLatin1String candidateName(candidate->name);
        return candidateName.size() == name.size() && name.compare(candidateName, Qt::CaseInsensitive) == 0;
    });
    return found == all.end() ? nullptr : *found;
}

} // namespace

Key Tag::keyOf(const Row& row) const
{
    Key key;
    for (const OrderKey& step : keys)
        key.push_back(step.expr.evaluate(row));
    return key;
}

QString Tag::keyText(const Row& row) const
{
    QString text;
    for (const OrderKey& step : keys)
        text += stepText(step.expr.evaluate(row), step.expr);
    return withoutTrailingBlanks(text);
}

Key Tag::keyFromText(const QString& text) const
{
    Key key;
    qsizetype position = 0;
    for (const OrderKey& step : keys) {
        // The last step takes all that remains, since mid() reads -1 as no limit.
        const qsizetype width = &step == &keys.back() ? -1 : widthOf(step.expr);
        key.push_back(stepValue(text.mid(position, width), step.expr.type()));
        position += width;
        // With widths 6 and 4, the text "AB" gives a key of one step. The test follows the step,
        // so an empty text still gives the first one.
        if (position >= text.size())
            break;
    }
    return key;
}

const Tag* Tag::uniqueTwin() const
{
    const Tag* server = servedBy();
    // The server already starts with all of this tag's keys, so an equal number means equal keys.
    return server && server->kind != Plain && server->keys.size() == keys.size() ? server : nullptr;
}

const Tag* Tag::servedBy() const
{
    return kind == Plain && table ? table->serverOf(*this) : nullptr;
}

Expr Tag::matches(const Key& key) const
{
    if (key.size() > keys.size())
        throw Error(Error::Other, QString("%1.%2: de sleutel heeft te veel delen").arg(table->name(), name));
    // An empty key leaves just the tag's own condition; each given step adds one comparison.
    Expr condition = literally(where);
    for (size_t step = 0; step < key.size(); ++step)
        condition = condition && keys[step].expr == asKeyValue(keys[step], key[step]);
    return condition;
}

bool TableParts::add(const AnyField& field)
{
    // Keeps the address, so the field must outlive the parts. Both lists grow together, and
    // setInitial() needs field.index to be the place in them.
    fields.push_back(&field);
    initialValues.push_back(Value::empty(field.type));
    return true;
}

bool TableParts::add(const Tag& tag)
{
    // A later tag may serve an earlier one, so all are looked at again.
    tags.push_back(&tag);
    servers.clear();
    for (const Tag* each : tags)
        if (const Tag* server = serverAmong(tags, *each))
            servers.emplace_back(each, server);
    return true;
}

bool TableParts::setInitial(const AnyField& field, Value value)
{
    initialValues.at(field.index) = field.fit(std::move(value));
    return true;
}

// Holds the name's pointer and a reference to the parts: both must outlive the table, and parts
// added later show up in it.
Table::Table(const char* name, const TableParts& parts, Deleted deleted)
    : m_name(name), m_parts(parts), m_deleted(deleted)
{
}

const AnyField* Table::findField(QStringView name) const
{
    return findByName(fields(), name);
}

const Tag* Table::findTag(QStringView name) const
{
    return findByName(tags(), name);
}

const Tag* Table::primaryTag() const
{
    const auto found = std::ranges::find(tags(), Tag::Primary, &Tag::kind);
    return found == tags().end() ? nullptr : *found;
}

const Tag* Table::serverOf(const Tag& tag) const
{
    const auto found = std::ranges::find(m_parts.servers, &tag, &std::pair<const Tag*, const Tag*>::first);
    return found == m_parts.servers.end() ? nullptr : found->second;
}

const AnyField& Table::field(const QString& name) const
{
    if (const AnyField* found = findField(name))
        return *found;
    throw Error(Error::UnknownName, QString("%1.%2").arg(m_name, name));
}

const Tag& Table::tag(const QString& name) const
{
    if (const Tag* found = findTag(name))
        return *found;
    throw Error(Error::UnknownName, QString("%1.%2").arg(m_name, name));
}

// Members are built in the order of the class, so the name and the parts exist before the table
// that refers to them. A deque leaves its elements in place when it grows at the end, which keeps
// pointers to names and fields valid.
WorkTable::WorkTable(const QString& name) : m_names{name.toStdString()}, m_table(m_names.front().c_str(), m_parts)
{
    m_table.m_temporary = true;
}

const AnyField& WorkTable::add(const QString& name, ValueType type, int width, int decimals)
{
    const char* keptName = m_names.emplace_back(name.toStdString()).c_str();
    // A number with width 0 or 25 gets 18; one with width 5 keeps it.
    if (type == ValueType::Number && (width == 0 || width > 18))
        width = 18;
    // The index is the count before the field goes in, 0 for the first, and so equals its place in
    // the parts.
    m_fields.push_back({&m_table, static_cast<int>(m_fields.size()), keptName, type, width, decimals});
    m_parts.add(m_fields.back());
    return m_fields.back();
}

} // namespace orbelin::db
