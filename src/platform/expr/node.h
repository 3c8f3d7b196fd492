#pragma once

#include "platform/expr/functions.h"

#include <vector>

namespace orbelin::expr {

enum class Operation {
    Constant,
    Name,
    Member,
    Cell,
    Call,
    Choice, ///< IIF(), which evaluates only the branch it takes
    Not,
    And,
    Or,
    Negate,
    Add,
    Subtract,
    Multiply,
    Divide,
    Remainder,
    Equal,
    Unequal,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    ContainedIn,
};

/// One step of a parsed expression.
struct Node {
    Operation operation = Operation::Constant;
    int position = 0;
    int depth = 1;
    Value constant = {};
    QString owner = {};
    QString name = {};
    std::shared_ptr<const Function> function = {};
    std::vector<Node> operands = {};
};

/// These two throw Error.
Node parse(const QString& text, const Functions& functions);
Value evaluate(const Node& node, const Scope& scope);

/// The reason given for an operand or argument of the wrong type.
inline constexpr char wrongType[] = "Verkeerd gegevenstype";

} // namespace orbelin::expr
