#pragma once

#include "platform/db/expr.h"

namespace orbelin::db {

enum class Operation {
    Column,
    Id,
    Constant,
    Literally, ///< its operand with the constants written out, as an index's condition has them
    Equal,
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    And,
    Or,
    Not,
    In,
    If,
    Add,
    Subtract,
    Multiply,
    Absolute,
    Round,
    Concatenate,
    Upper,
    Trim,
    TrimRight,
    Substring,
    Pad,
    Length,
    Digits,
    Contains,
    Like,
    Year,
    Month,
    Count,
    Sum,
    Minimum,
    Maximum,
    Exists,
    Scalar,
};

/// One step of an Expr, as the SQL writer and the evaluator see it.
struct Node {
    Operation operation;
    ValueType type;
    std::vector<Expr> operands;
    int scale = 0; ///< the decimals of a number
    int from = 0;
    int length = 0;
    Value value;
    const AnyField* field = nullptr;
    const Table* table = nullptr;
    std::shared_ptr<const Query> query;
};

/// Marks a condition that the program itself declares, so that the engine can match it with an index's condition.
Expr literally(const Expr& condition);
bool matchesWildcards(QStringView text, QStringView pattern);
bool hasAggregate(const Expr& expr);
/// The value as an order's step holds it.
Value asKeyValue(const OrderKey& step, Value value);

} // namespace orbelin::db
