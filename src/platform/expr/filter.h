#pragma once

#include "platform/db/expr.h"
#include "platform/expr/expression.h"

namespace orbelin::expr {

/// Turns a condition over the fields of one table into one that the database tests, with bound values only.
/// Whatever names no field of the table is evaluated now, in `scope`. An empty condition and ".T." give no condition.
/// Throws Error, also for an operation on a field that the database cannot do; test such a condition row by row, with
/// a RowScope.
db::Expr compileFilter(const Expression& condition, const db::Table& table, const Scope& scope = Scope());
db::Expr compileFilter(const QString& condition, const db::Table& table, const Scope& scope = Scope());

/// The same for an expression of any type, such as a column or a step of an order.
db::Expr compileColumn(const Expression& expression, const db::Table& table, const Scope& scope = Scope());

} // namespace orbelin::expr
