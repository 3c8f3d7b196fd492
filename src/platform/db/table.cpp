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

/// The same keys, in the same directions, and the same condition.
bool sameDefinition(const Tag& one, const Tag& other)
{
    return one.keys.size() == other.keys.size() && one.where.toString() == other.where.toString() &&
           std::ranges::equal(one.keys, other.keys, [](const OrderKey& a, const OrderKey& b) {
               return a.descending == b.descending && a.expr.toString() == b.expr.toString();
           });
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
        const qsizetype width = &step == &keys.back() ? -1 : widthOf(step.expr);
        key.push_back(stepValue(text.mid(position, width), step.expr.type()));
        position += width;
        if (position >= text.size())
            break;
    }
    return key;
}

const Tag* Tag::uniqueTwin() const
{
    return kind == Plain && table ? table->uniqueTwinOf(*this) : nullptr;
}

Expr Tag::matches(const Key& key) const
{
    if (key.size() > keys.size())
        throw Error(Error::Other, QString("%1.%2: de sleutel heeft te veel delen").arg(table->name(), name));
    Expr condition = literally(where);
    for (size_t step = 0; step < key.size(); ++step)
        condition = condition && keys[step].expr == asKeyValue(keys[step], key[step]);
    return condition;
}

bool TableParts::add(const AnyField& field)
{
    fields.push_back(&field);
    initialValues.push_back(Value::empty(field.type));
    return true;
}

bool TableParts::add(const Tag& tag)
{
    for (const Tag* earlier : tags) {
        if ((earlier->kind == Tag::Plain) == (tag.kind == Tag::Plain) || !sameDefinition(*earlier, tag))
            continue;
        const Tag* plain = tag.kind == Tag::Plain ? &tag : earlier;
        if (std::ranges::find(uniqueTwins, plain, &std::pair<const Tag*, const Tag*>::first) == uniqueTwins.end())
            uniqueTwins.emplace_back(plain, plain == &tag ? earlier : &tag);
    }
    tags.push_back(&tag);
    return true;
}

bool TableParts::setInitial(const AnyField& field, Value value)
{
    initialValues.at(field.index) = field.fit(std::move(value));
    return true;
}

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

const Tag* Table::uniqueTwinOf(const Tag& tag) const
{
    const auto found = std::ranges::find(m_parts.uniqueTwins, &tag, &std::pair<const Tag*, const Tag*>::first);
    return found == m_parts.uniqueTwins.end() ? nullptr : found->second;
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

WorkTable::WorkTable(const QString& name) : m_names{name.toStdString()}, m_table(m_names.front().c_str(), m_parts) {}

const AnyField& WorkTable::add(const QString& name, ValueType type, int width, int decimals)
{
    const char* keptName = m_names.emplace_back(name.toStdString()).c_str();
    if (type == ValueType::Number && (width == 0 || width > 18))
        width = 18;
    m_fields.push_back({&m_table, static_cast<int>(m_fields.size()), keptName, type, width, decimals});
    m_parts.add(m_fields.back());
    return m_fields.back();
}

const AnyField& WorkTable::add(const AnyField& like)
{
    return add(like.name, like.type, like.width, like.decimals);
}

} // namespace orbelin::db
