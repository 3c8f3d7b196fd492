#pragma once

#include "platform/db/field.h"

#include <memory>
#include <vector>

namespace orbelin::db {

class Query;
class Row;
struct Node;

/// A condition or a computed column, built from fields and values: `klpx::kl_land == land && !klpx::kl_blok`.
/// It becomes SQL with bound values, and can be evaluated on a row in memory. Operands of the wrong type throw
/// TypeMismatch when the tree is built. Trailing blanks of a compared text do not count.
class Expr {
public:
    /// No condition: true for every row.
    Expr() = default;
    Expr(const AnyField& field);
    template <std::convertible_to<Value> T>
    Expr(T&& value) : Expr(constant(std::forward<T>(value)))
    {
    }
    explicit Expr(std::shared_ptr<const Node> node) : m_node(std::move(node)) {}

    bool isNone() const { return !m_node; }
    ValueType type() const;
    /// The field when the expression is nothing but a field.
    const AnyField* field() const;
    const Node& node() const;

    /// For expressions over the row's own table, without aggregates or subqueries.
    Value evaluate(const Row& row) const;
    bool holdsFor(const Row& row) const { return isNone() || evaluate(row).logical(); }
    /// As one would write it in a filter: `UPPER(kl_nam)`.
    QString toString() const;

private:
    static Expr constant(Value value);

    std::shared_ptr<const Node> m_node;
};

Expr operator==(const Expr& a, const Expr& b);
Expr operator!=(const Expr& a, const Expr& b);
Expr operator<(const Expr& a, const Expr& b);
Expr operator<=(const Expr& a, const Expr& b);
Expr operator>(const Expr& a, const Expr& b);
Expr operator>=(const Expr& a, const Expr& b);
Expr operator&&(const Expr& a, const Expr& b);
Expr operator||(const Expr& a, const Expr& b);
Expr operator!(const Expr& a);
/// Adds numbers, joins texts.
Expr operator+(const Expr& a, const Expr& b);
Expr operator-(const Expr& a, const Expr& b);
Expr operator*(const Expr& a, const Expr& b);

Expr rowId(const Table& table);
Expr isEmpty(const Expr& value);
Expr between(const Expr& value, const Expr& low, const Expr& high);
Expr isIn(const Expr& value, const std::vector<Value>& choices);
Expr iif(const Expr& condition, const Expr& then, const Expr& otherwise);

/// See capitals().
Expr upper(const Expr& text);
Expr trimmed(const Expr& text);
/// `length` characters from position `from`, which counts from 1.
Expr substring(const Expr& text, int from, int length);
/// Cut or filled with blanks to `width`.
Expr padded(const Expr& text, int width);
Expr length(const Expr& text);
/// The digits 0 to 9 of a text in their order, without leading zeros: two texts give the same when their digits are
/// worth the same number, whatever else they hold. Empty when there are none, or only zeros.
Expr significantDigits(const Expr& text);
/// The same of a text at hand.
QString significantDigitsOf(QStringView text);
/// Uses an index. No character of `prefix` or `part` is special.
Expr startsWith(const Expr& text, const QString& prefix);
Expr contains(const Expr& text, const Expr& part);
/// The whole text against a pattern in which * is any run of characters and ? any one.
Expr like(const Expr& text, const QString& pattern);

Expr abs(const Expr& number);
Expr rounded(const Expr& number, int decimals);
Expr year(const Expr& date);
Expr month(const Expr& date);

Expr count();
Expr sum(const Expr& number);
Expr minimum(const Expr& value);
Expr maximum(const Expr& value);

/// A subquery's condition may name the fields of the outer query's tables.
Expr exists(const Query& query);
/// The one selected column of the subquery's first row; empty when there is no row.
Expr scalar(const Query& query);

/// One step of an order.
struct OrderKey {
    OrderKey(const AnyField& field) : expr(field) {}
    OrderKey(Expr expr, bool descending = false) : expr(std::move(expr)), descending(descending) {}

    Expr expr;
    bool descending = false;
};
using Order = std::vector<OrderKey>;

inline OrderKey descending(Expr expr)
{
    return {std::move(expr), true};
}

/// Values for the steps of an order, or for its first steps.
using Key = std::vector<Value>;

/// One column that an update sets.
struct Assignment {
    const AnyField* field;
    Expr value;
};

inline Assignment assign(const AnyField& field, Expr value)
{
    return {&field, std::move(value)};
}

/// A relative change, which cannot overwrite what another user added meanwhile.
inline Assignment increase(const NumberField& field, const Decimal& amount)
{
    return {&field, field + amount};
}

} // namespace orbelin::db
