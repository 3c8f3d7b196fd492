// The expressions of the SQL writer.

#include "platform/db/node.h"
#include "platform/db/sql_writer.h"

namespace orbelin::db {

using enum Operation;

/// Writes a number with `scale` decimals, which are at least its own.
void SqlWriter::scaled(const Expr& expr, int scale)
{
    const Node& node = expr.node();
    // A constant is written at the wider scale straight away, so no multiplication has to appear
    // in the SQL.
    if (node.operation == Constant) {
        constant(node, scale);
    } else if (m_dialect.countsUnits && scale > node.scale) {
        // Here a number is held as a count of its smallest decimal unit, so a wider scale means
        // more units: an operand with 1 decimal that is wanted with 3 becomes `(x*100)`.
        m_sql += '(';
        operation(node);
        m_sql += '*' + powerOfTen(scale - node.scale) + ')';
    } else {
        operation(node);
    }
}

// Writes a node at its own scale. The operands go back through expr() or scaled(), so the tree is
// written depth first, and parameters are numbered in the order in which their placeholders first
// appear in the text.
void SqlWriter::operation(const Node& node)
{
    switch (node.operation) {
    case Column:
        return column(*node.field->table, node.field->name, node);
    case Id:
        return column(*node.table, "_id", node);
    case Constant:
        return constant(node, node.scale);
    case Literally: {
        // The earlier value is put back rather than false, since indexDefinition() and
        // literalCondition() turn the flag on for the whole statement.
        const bool before = std::exchange(m_literally, true);
        expr(node.operands[0]);
        m_literally = before;
        return;
    }
    case Equal:
        return infix(node, "=");
    case NotEqual:
        return infix(node, "<>");
    case Less:
        return infix(node, "<");
    case LessOrEqual:
        return infix(node, "<=");
    case Greater:
        return infix(node, ">");
    case GreaterOrEqual:
        return infix(node, ">=");
    case And:
        return infix(node, " AND ");
    case Or:
        return infix(node, " OR ");
    case Add:
        return infix(node, " + ");
    case Subtract:
        return infix(node, " - ");
    case Multiply:
        return infix(node, " * ");
    case Concatenate:
        return infix(node, " || ");
    case In:
        return infix(node, ",");
    case Not:
        // call() brackets the operand itself, which gives `(NOT (x))`; the bracket after it closes
        // the outer one.
        call("(NOT ", node);
        m_sql += ')';
        return;
    case If:
        m_sql += "(CASE WHEN ";
        expr(node.operands[0]);
        m_sql += " THEN ";
        // Both outcomes are brought to the scale of the whole expression, so that the result means
        // the same number whichever is chosen.
        scaled(node.operands[1], node.scale);
        m_sql += " ELSE ";
        scaled(node.operands[2], node.scale);
        m_sql += " END)";
        return;
    case Absolute:
        return call("abs", node);
    case Round:
        // Rounding units means dividing them: from 4 decimals to 2 this gives
        // `divide_rounded(x,100)`. The other dialect is told the number of decimals to keep.
        if (m_dialect.countsUnits)
            return call("divide_rounded", node, ',' + powerOfTen(node.operands[0].node().scale - node.scale));
        return call("round", node, ',' + std::to_string(node.scale));
    case Upper:
        return call("uc", node);
    case Trim:
        return call("trim", node);
    case TrimRight:
        return call("rtrim", node);
    case Substring:
        return call("substr", node, ',' + std::to_string(node.from) + ',' + std::to_string(node.length));
    case Pad:
        return call("rpad", node, ',' + std::to_string(node.length));
    case Length:
        return call("length", node);
    case Digits:
        m_sql += m_dialect.digitsBefore;
        expr(node.operands[0]);
        m_sql += m_dialect.digitsAfter;
        return;
    case Contains:
        m_sql += '(';
        call(m_dialect.position, node);
        m_sql += ">0)";
        return;
    case Like:
        return call("matches_wildcards", node);
    case Year:
        return call("year_of", node);
    case Month:
        return call("month_of", node);
    case Count:
        m_sql += "count(*)";
        return;
    case Sum:
        // An aggregate that finds no values gives null, which orEmpty() replaces. count(*) needs
        // no such wrapping, as it gives 0.
        return orEmpty(node, [&] { call("sum", node); });
    case Minimum:
        return orEmpty(node, [&] { call("min", node); });
    case Maximum:
        return orEmpty(node, [&] { call("max", node); });
    case Exists:
        m_sql += "EXISTS (";
        // Only the presence of a record matters, so the subquery is written without an order. It
        // is not described either, since its columns are not columns of the outer statement.
        query(*node.query, Columns::None, false);
        m_sql += ')';
        return;
    case Scalar:
        // A subquery that finds no record gives null, hence the empty value around it.
        return orEmpty(node, [&] {
            m_sql += '(';
            query(*node.query, Columns::Selected, false);
            m_sql += ')';
        });
    }
}

// Tables are compared by address. A field of an optionally joined table is null where no row
// joined, so it is wrapped to read as empty; other fields stay bare.
void SqlWriter::column(const Table& table, const char* name, const Node& node)
{
    const auto write = [&] {
        if (m_qualified)
            m_sql.append(1, '"').append(table.name()).append("\".");
        m_sql.append(1, '"').append(name) += '"';
    };
    if (std::ranges::find(m_optionalTables, &table) == m_optionalTables.end())
        write();
    else
        orEmpty(node, write);
}

void SqlWriter::constant(const Node& node, int scale)
{
    // A literal adds no parameter, which is what lets a definition be written as text alone.
    if (m_literally) {
        m_sql += m_dialect.literal(node.value, scale);
        return;
    }
    if (m_grouped) {
        // The scale belongs to the key, since the same constant at another scale is a different
        // bound value. Nodes are compared by address, so two equal constants from separate nodes
        // get separate placeholders.
        const auto isSame = [&](const BoundConstant& bound) { return bound.node == &node && bound.scale == scale; };
        if (const auto bound = std::ranges::find_if(m_bound, isSame); bound != m_bound.end()) {
            m_sql += m_dialect.placeholder(bound->number, {node.type, scale});
            return;
        }
        // The number is the one that parameter() below is about to hand out: after two parameters
        // it is 3, and a later use of this node at this scale repeats placeholder 3.
        m_bound.push_back({&node, scale, m_statement.parameters.size() + 1});
    }
    parameter(node.value, scale, node);
}

// Sources and parameters must stay in step, one source for each parameter, because a later
// statement of the same shape fills its values by them. A constant that the shape does not know
// makes written() leave the statement out of the cache.
void SqlWriter::parameter(const Value& value, int scale, const Node& from, const AnyField* fitted)
{
    if (m_shape) {
        const std::vector<const Node*>& constants = m_shape->constants();
        const auto found = std::ranges::find(constants, &from);
        if (found == constants.end())
            m_sourcesKnown = false;
        else
            recordSource({.constant = int(found - constants.begin()), .fitted = fitted, .scale = scale});
    }
    m_statement.parameters.push_back({value, scale});
    // The value has been added already, so the size is its number, counting from 1.
    m_sql += m_dialect.placeholder(m_statement.parameters.size(), {value.type(), scale});
}

void SqlWriter::parameter(const Row& row, const AnyField& field)
{
    // Only the field's index is recorded, so that a later insert of this shape can take the value
    // from its own row.
    recordSource({.rowField = field.index, .scale = field.decimals});
    const Value& value = row.value(field);
    m_statement.parameters.push_back({value, field.decimals});
    m_sql += m_dialect.placeholder(m_statement.parameters.size(), {value.type(), field.decimals});
}

void SqlWriter::recordSource(ParameterSource source)
{
    if (m_shape)
        m_sources.push_back(source);
}

/// The operands get the same decimals, except those of a product. An IN lists its choices in brackets.
void SqlWriter::infix(const Node& node, const char* sign)
{
    // Units can only be compared or added at one scale: beside an operand with 2 decimals, a whole
    // number is written as `(x*100)`. Factors keep their own scale, as 15 tenths times 25
    // hundredths is already 375 thousandths.
    int commonScale = 0;
    for (const Expr& operand : node.operands)
        commonScale = std::max(commonScale, operand.node().scale);

    m_sql += '(';
    for (size_t index = 0; index < node.operands.size(); ++index) {
        // The first operand of an IN is the value looked for, so `(a IN (b,c))` comes from three
        // operands. At least one choice is needed, since the inner bracket opens with the second
        // operand.
        if (index > 0)
            m_sql += node.operation == In && index == 1 ? " IN (" : sign;
        const Expr& operand = node.operands[index];
        scaled(operand, node.operation == Multiply ? operand.node().scale : commonScale);
    }
    m_sql += node.operation == In ? "))" : ")";
}

// The opening bracket comes with the first operand, so a node without operands cannot be written
// this way. `moreArguments` has to bring its own leading comma.
void SqlWriter::call(const char* function, const Node& node, const std::string& moreArguments)
{
    m_sql += function;
    for (const Expr& operand : node.operands) {
        m_sql += &operand == &node.operands.front() ? '(' : ',';
        expr(operand);
    }
    m_sql += moreArguments + ')';
}

/// Where SQL would give null, the value is empty.
void SqlWriter::orEmpty(const Node& node, const std::function<void()>& write)
{
    // The empty value is written as a literal, so it takes no parameter number and needs no
    // source.
    m_sql += "coalesce(";
    write();
    m_sql += ',' + m_dialect.literal(Value::empty(node.type), 0) + ')';
}

} // namespace orbelin::db
