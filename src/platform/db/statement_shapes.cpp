#include "platform/db/statement_shapes.h"

#include "platform/db/node.h"

#include <cstring>

namespace orbelin::db {

StatementShape::StatementShape(Kind kind)
{
    m_key.reserve(256);
    word(quint64(kind));
}

// The key is a row of 64-bit words, a few for each step, so that walking a query costs less than writing its SQL.
// What a word holds is told by the words before it, so that two shapes never give the same row.

void StatementShape::add(const Query& query)
{
    const Query::Parts& parts = query.parts();
    if (!parts.groups.empty() || !parts.having.isNone() || parts.distinct || !parts.branches.empty())
        m_cachable = false;
    add(*parts.table);
    word(parts.joins.size() | parts.columns.size() << 16 | quint64(parts.order.size()) << 32 |
         quint64(parts.orderIsTotal) << 48 | quint64(parts.deletedRows) << 49 | quint64(parts.forUpdate) << 50 |
         quint64(parts.anyOrder) << 51);
    for (const Query::Join& join : parts.joins) {
        add(*join.table);
        word(join.optional);
        add(join.on);
    }
    for (const Expr& column : parts.columns)
        add(column);
    add(parts.where);
    for (const OrderKey& step : parts.order) {
        word(step.descending);
        add(step.expr);
    }
    word(quint64(parts.limit));
}

void StatementShape::add(const Expr& expr)
{
    if (expr.isNone())
        word(0);
    node(expr.node());
}

void StatementShape::add(const std::vector<Assignment>& assignments)
{
    word(assignments.size());
    for (const Assignment& assignment : assignments) {
        add(*assignment.field);
        add(assignment.value);
    }
}

void StatementShape::add(const Table& table)
{
    if (table.isTemporary())
        m_cachable = false;
    word(quint64(&table));
}

/// By what the SQL takes from it: a copy of a field with another width, such as that of the structure update, is
/// another field. A declared field's name lives as long as the program.
void StatementShape::add(const AnyField& field)
{
    add(*field.table);
    word(quint64(field.name));
    word(quint64(field.index) | quint64(field.type) << 16 | quint64(quint16(field.width)) << 24 |
         quint64(quint8(field.decimals)) << 40);
}

void StatementShape::add(std::string_view name)
{
    word(name.size());
    for (size_t at = 0; at < name.size(); at += sizeof(quint64)) {
        quint64 part = 0;
        memcpy(&part, name.data() + at, std::min(sizeof part, name.size() - at));
        word(part);
    }
}

void StatementShape::add(qint64 number)
{
    word(quint64(number));
}

void StatementShape::node(const Node& node)
{
    // Never 0, which stands for a missing expression.
    word((1 + quint64(node.operation)) | quint64(node.type) << 8 | quint64(quint16(node.scale)) << 16 |
         quint64(node.field != nullptr) << 32 | quint64(node.table != nullptr) << 33 |
         quint64(node.query != nullptr) << 34 | quint64(node.operands.size()) << 40);
    if (node.operation == Operation::Substring || node.operation == Operation::Pad)
        word(quint64(quint32(node.from)) | quint64(quint32(node.length)) << 32);
    if (node.field)
        add(*node.field);
    if (node.table)
        add(*node.table);
    if (node.operation == Operation::Constant) {
        // The same constant twice is one value; two that happen to be equal are two.
        const auto seen = std::ranges::find(m_constants, &node);
        word(quint64(seen - m_constants.begin()) | quint64(node.value.type()) << 32);
        if (seen == m_constants.end())
            m_constants.push_back(&node);
        if (m_literal > 0)
            add(node.value.toString().toStdString());
    }
    m_literal += node.operation == Operation::Literally;
    for (const Expr& operand : node.operands)
        add(operand);
    m_literal -= node.operation == Operation::Literally;
    if (node.query)
        add(*node.query);
}

std::optional<Statement> StatementShapes::find(const StatementShape& shape, const Row* row) const
{
    const auto found = m_written.find(shape.key());
    if (found == m_written.end())
        return std::nullopt;
    const Written& written = found->second;
    Statement statement{written.sql, {}, written.columns};
    statement.parameters.reserve(written.sources.size());
    for (const ParameterSource& source : written.sources) {
        if (source.rowField >= 0) {
            statement.parameters.push_back({row->values()[size_t(source.rowField)], source.scale});
            continue;
        }
        const Value& value = shape.constants()[size_t(source.constant)]->value;
        statement.parameters.push_back({source.fitted ? source.fitted->fit(value) : value, source.scale});
    }
    return statement;
}

void StatementShapes::add(const StatementShape& shape, Written written)
{
    if (m_written.size() >= mostShapes)
        m_written.clear();
    m_written.emplace(shape.key(), std::move(written));
}

} // namespace orbelin::db
