/*
 * Computes the value of a parsed expression by walking its tree. Each node passes through
 * evaluate() to valueOf(), which settles constants, names and the operations that may skip an
 * operand, and hands the others to apply() with all operands evaluated. Wrong types and impossible
 * arithmetic leave as an Error with the position of the node where they arose.
 */
#include "platform/expr/error.h"
#include "platform/expr/node.h"
#include "platform/expr/operators.h"

#include <QVarLengthArray>

namespace orbelin::expr {
namespace {

Value known(std::optional<Value> value, const Node& node)
{
    if (value)
        return std::move(*value);
    const QString name = node.operation == Operation::Member ? node.owner + u'.' + node.name : node.name;
    throw Error((node.operation == Operation::Cell ? "Onbekend element van " : "Onbekende naam: ") + name,
                node.position);
}

/// For the operations that need all of their operands.
Value apply(const Node& node, const Call& operands)
{
    // The operations that valueOf() settles itself do not get here. A new operation needs a case
    // in one of the two, or it reaches the unreachable default.
    switch (node.operation) {
    case Operation::Cell:
        // A missing second index counts as 1.
        return known(operands.scope.cell(node.name, operands.whole(0), operands.whole(1, 1)), node);
    case Operation::Call:
        return node.function->body(operands);
    case Operation::Not:
        return !operands.flag(0);
    case Operation::Negate:
        return -operands.number(0);
    case Operation::Add:
        return add(operands[0], operands[1]);
    case Operation::Subtract:
        return subtract(operands[0], operands[1]);
    case Operation::Multiply:
        return operands.number(0) * operands.number(1);
    case Operation::Divide:
        return operands.number(0) / operands.number(1);
    case Operation::Remainder:
        return operands.number(0) % operands.number(1);
    case Operation::Equal:
        return compare(operands[0], operands[1]) == 0;
    case Operation::Unequal:
        return compare(operands[0], operands[1]) != 0;
    case Operation::Less:
        return compare(operands[0], operands[1]) < 0;
    case Operation::LessOrEqual:
        return compare(operands[0], operands[1]) <= 0;
    case Operation::Greater:
        return compare(operands[0], operands[1]) > 0;
    case Operation::GreaterOrEqual:
        return compare(operands[0], operands[1]) >= 0;
    case Operation::ContainedIn:
        // An empty text is contained in nothing, though contains() alone would find it everywhere.
        return operands.text(1).contains(operands.text(0)) && !operands.text(0).isEmpty();
    default:
        Q_UNREACHABLE();
    }
}

Value valueOf(const Node& node, const Scope& scope)
{
    // Evaluates the operand only when called, so And, Or and Choice can leave operands alone: a
    // failure in the branch not chosen is never met.
    const auto holds = [&](size_t operand) { return evaluate(node.operands[operand], scope).logical(); };
    switch (node.operation) {
    case Operation::Constant:
        return node.constant;
    case Operation::Name:
        return known(scope.value(node.name), node);
    case Operation::Member:
        return known(scope.member(node.owner, node.name), node);
    case Operation::And:
        return holds(0) && holds(1);
    case Operation::Or:
        return holds(0) || holds(1);
    case Operation::Choice:
        return evaluate(node.operands[holds(0) ? 1 : 2], scope);
    default:
        break;
    }
    QVarLengthArray<Value, 3> values;
    for (const Node& operand : node.operands)
        values.append(evaluate(operand, scope));
    return apply(node, {{values.constData(), node.operands.size()}, scope});
}

} // namespace

Value evaluate(const Node& node, const Scope& scope)
{
    try {
        // Operands go through evaluate() too, so the innermost failing node gives the position;
        // its Error passes the handlers of the outer nodes unchanged.
        return valueOf(node, scope);
    } catch (const TypeMismatch&) {
        throw Error(wrongType, node.position);
    } catch (const ArithmeticError& error) {
        throw Error(error.what(), node.position);
    }
}

} // namespace orbelin::expr
