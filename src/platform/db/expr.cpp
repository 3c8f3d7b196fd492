/*
 * Builds the trees behind Expr. Each operator or function checks the types of its operands where
 * these matter, works out the type and number of decimals of the result, and puts both in a new
 * node through make(). Nodes are const and shared, so one subtree can serve in several
 * expressions. Comparisons of texts first pass through comparable(), which takes trailing blanks
 * out of play. An Expr without a node means no condition, and the logical operators treat it
 * specially.
 */
#include "platform/db/expr.h"

#include "platform/db/node.h"
#include "platform/db/query.h"
#include "platform/values/letter_case.h"

namespace orbelin::db {

namespace {

using enum Operation;

Expr make(Node node)
{
    return Expr(std::make_shared<const Node>(std::move(node)));
}

// Gives back the same reference, so that a check can stand inside the initialiser of a node. The
// result must not outlive `expr`.
const Expr& require(const Expr& expr, ValueType type)
{
    if (expr.type() != type)
        throw TypeMismatch(("Verkeerd type in een voorwaarde: " + expr.toString()).toStdString());
    return expr;
}

const Expr& asText(const Expr& expr)
{
    return require(expr, ValueType::Text);
}

const Expr& asNumber(const Expr& expr)
{
    return require(expr, ValueType::Number);
}

const Expr& asCondition(const Expr& expr)
{
    return require(expr, ValueType::Logical);
}

int widerScale(const Expr& a, const Expr& b)
{
    return std::max(a.node().scale, b.node().scale);
}

/// Stored text has no trailing blanks, and leaving it bare keeps its index usable.
Expr comparable(const Expr& expr)
{
    const Node& node = expr.node();
    // A computed text, such as a padded or a joined one, may end in blanks and gets a TrimRight. A
    // constant is trimmed here and now: "ab  " becomes "ab". The capitals of a field stay bare
    // like the field itself, so that an index on them remains usable.
    if (node.type != ValueType::Text || node.operation == Column)
        return expr;
    if (node.operation == Constant)
        return node.value.text().endsWith(u' ') ? Expr(withoutTrailingBlanks(node.value.text())) : expr;
    if (node.operation == Upper && node.operands[0].field())
        return expr;
    return make({TrimRight, ValueType::Text, {expr}});
}

// Leaves trailing blanks as they are, which startsWith() needs for its bounds. The type of `a` is
// the one that `b` must have.
Expr compareExactly(Operation operation, const Expr& a, const Expr& b)
{
    return make({operation, ValueType::Logical, {a, require(b, a.type())}});
}

Expr compare(Operation operation, const Expr& a, const Expr& b)
{
    return compareExactly(operation, comparable(a), comparable(b));
}

} // namespace

// The node keeps the address of the field, so the field must outlive every expression made from
// it.
Expr::Expr(const AnyField& field)
    : Expr(make({.operation = Column, .type = field.type, .scale = field.decimals, .field = &field}))
{
}

Expr Expr::constant(Value value)
{
    // Type and decimals are read before the value is moved into the node. Text gets the same
    // cleaning as in AnyField::fit(), so that a constant can equal what was stored.
    const ValueType type = value.type();
    const int scale = type == ValueType::Number ? value.number().decimals() : 0;
    if (type == ValueType::Text)
        value = storableText(value.text());
    return make({.operation = Constant, .type = type, .scale = scale, .value = std::move(value)});
}

const Node& Expr::node() const
{
    // Stands in for an absent node, so type() and evaluate() work without a test for null: no
    // condition is Logical and true.
    static const Node always{.operation = Constant, .type = ValueType::Logical, .value = true};
    return m_node ? *m_node : always;
}

ValueType Expr::type() const
{
    return node().type;
}

const AnyField* Expr::field() const
{
    return node().field;
}

Expr operator==(const Expr& a, const Expr& b)
{
    return compare(Equal, a, b);
}

Expr operator!=(const Expr& a, const Expr& b)
{
    return compare(NotEqual, a, b);
}

Expr operator<(const Expr& a, const Expr& b)
{
    return compare(Less, a, b);
}

Expr operator<=(const Expr& a, const Expr& b)
{
    return compare(LessOrEqual, a, b);
}

Expr operator>(const Expr& a, const Expr& b)
{
    return compare(Greater, a, b);
}

Expr operator>=(const Expr& a, const Expr& b)
{
    return compare(GreaterOrEqual, a, b);
}

Expr operator&&(const Expr& a, const Expr& b)
{
    // No condition adds nothing to an AND, so the other side is returned as it is; with both
    // absent the result is absent too.
    if (a.isNone() || b.isNone())
        return asCondition(a.isNone() ? b : a);
    return make({And, ValueType::Logical, {asCondition(a), asCondition(b)}});
}

Expr operator||(const Expr& a, const Expr& b)
{
    // No condition holds for every row, and so does an OR with it. The result is again no
    // condition.
    if (a.isNone() || b.isNone())
        return {};
    return make({Or, ValueType::Logical, {asCondition(a), asCondition(b)}});
}

Expr operator!(const Expr& a)
{
    return make({Not, ValueType::Logical, {asCondition(a)}});
}

Expr operator+(const Expr& a, const Expr& b)
{
    // The first operand decides between joining and adding; the second must be of the same type.
    if (a.type() == ValueType::Text)
        return make({Concatenate, ValueType::Text, {a, asText(b)}});
    return make({Add, ValueType::Number, {asNumber(a), asNumber(b)}, widerScale(a, b)});
}

Expr operator-(const Expr& a, const Expr& b)
{
    return make({Subtract, ValueType::Number, {asNumber(a), asNumber(b)}, widerScale(a, b)});
}

Expr operator*(const Expr& a, const Expr& b)
{
    // A product has the decimals of both factors together: 1.25 * 0.5 is 0.625, with 2 + 1 = 3
    // decimals.
    return make({Multiply, ValueType::Number, {asNumber(a), asNumber(b)}, a.node().scale + b.node().scale});
}

Expr rowId(const Table& table)
{
    return make({.operation = Id, .type = ValueType::Number, .table = &table});
}

Expr isEmpty(const Expr& value)
{
    return value == Value::empty(value.type());
}

Expr between(const Expr& value, const Expr& low, const Expr& high)
{
    return value >= low && value <= high;
}

Expr isIn(const Expr& value, const std::vector<Value>& choices)
{
    // No value is among zero choices, so this is a constant false. Returning an empty Expr would
    // let every row through.
    if (choices.empty())
        return false;
    std::vector<Expr> operands{comparable(value)};
    // Each choice must have the type of the value. The value comes first in the list and the
    // choices follow; evaluate() counts on that order.
    for (const Value& choice : choices)
        operands.push_back(comparable(require(choice, value.type())));
    return make({In, ValueType::Logical, std::move(operands)});
}

Expr iif(const Expr& condition, const Expr& then, const Expr& otherwise)
{
    require(otherwise, then.type());
    return make({If, then.type(), {asCondition(condition), then, otherwise}, widerScale(then, otherwise)});
}

Expr upper(const Expr& text)
{
    // Capitals of a constant are computed at once, so the tree holds a finished value that
    // comparable() can trim.
    if (text.node().operation == Constant)
        return capitals(text.node().value.text());
    return make({Upper, ValueType::Text, {asText(text)}});
}

Expr trimmed(const Expr& text)
{
    return make({Trim, ValueType::Text, {asText(text)}});
}

Expr substring(const Expr& text, int from, int length)
{
    // A position below 1 becomes 1 without shortening the piece: from 0 with length 3 gives
    // characters 1 to 3. A negative length becomes 0.
    return make({Substring, ValueType::Text, {asText(text)}, 0, std::max(from, 1), std::max(length, 0)});
}

Expr padded(const Expr& text, int width)
{
    return make({Pad, ValueType::Text, {asText(text)}, 0, 1, std::max(width, 0)});
}

Expr length(const Expr& text)
{
    return make({Length, ValueType::Number, {asText(text)}});
}

Expr significantDigits(const Expr& text)
{
    if (text.node().operation == Constant)
        return significantDigitsOf(text.node().value.text());
    return make({Digits, ValueType::Text, {asText(text)}});
}

QString significantDigitsOf(QStringView text)
{
    QString digits;
    for (const QChar character : text) {
        // A zero counts only after another digit has been taken: "BE 0012.304" gives "12304", and
        // "000" gives an empty text.
        if (character >= u'0' && character <= u'9' && (character != u'0' || !digits.isEmpty()))
            digits += character;
    }
    return digits;
}

Expr startsWith(const Expr& text, const QString& prefix)
{
    // The bounds enclose the texts that begin with `prefix`: for "ab" from "ab" up to, but not
    // including, "ab" followed by the highest code point. A prefix that ends in a blank needs one
    // more test: "ab " must also find the stored text "ab", which sorts before it, and the == does
    // so because it ignores trailing blanks.
    const QString beyond = prefix + QString::fromUcs4(U"\U0010FFFF");
    const Expr inRange = compareExactly(GreaterOrEqual, text, prefix) && compareExactly(Less, text, beyond);
    // A stored text stands for itself followed by blanks.
    return prefix.endsWith(u' ') ? text == prefix || inRange : inRange;
}

Expr contains(const Expr& text, const Expr& part)
{
    return make({Contains, ValueType::Logical, {asText(text), asText(part)}});
}

Expr like(const Expr& text, const QString& pattern)
{
    return make({Like, ValueType::Logical, {asText(text), pattern}});
}

Expr abs(const Expr& number)
{
    return make({Absolute, ValueType::Number, {asNumber(number)}, number.node().scale});
}

Expr rounded(const Expr& number, int decimals)
{
    // A number that has no more decimals than asked for is returned without a Round. Negative
    // `decimals` round to a whole number.
    if (asNumber(number).node().scale <= decimals)
        return number;
    return make({Round, ValueType::Number, {number}, std::max(decimals, 0)});
}

Expr year(const Expr& date)
{
    return make({Year, ValueType::Number, {require(date, ValueType::Date)}});
}

Expr month(const Expr& date)
{
    return make({Month, ValueType::Number, {require(date, ValueType::Date)}});
}

Expr count()
{
    return make({Count, ValueType::Number});
}

Expr sum(const Expr& number)
{
    return make({Sum, ValueType::Number, {asNumber(number)}, number.node().scale});
}

Expr minimum(const Expr& value)
{
    return make({Minimum, value.type(), {value}, value.node().scale});
}

Expr maximum(const Expr& value)
{
    return make({Maximum, value.type(), {value}, value.node().scale});
}

Expr exists(const Query& query)
{
    // The node owns a copy of the query, so the caller's may change or disappear.
    return make({.operation = Exists, .type = ValueType::Logical, .query = std::make_shared<Query>(query)});
}

Expr scalar(const Query& query)
{
    const Node& column = query.parts().columns.at(0).node();
    // The limit is set on a copy; the caller's query keeps its own.
    auto firstRow = std::make_shared<Query>(Query(query).limit(1));
    return make({.operation = Scalar, .type = column.type, .scale = column.scale, .query = std::move(firstRow)});
}

Expr literally(const Expr& condition)
{
    // An absent condition stays absent, so that isNone() still recognises it.
    return condition.isNone() ? condition : make({Literally, ValueType::Logical, {condition}});
}

bool hasAggregate(const Expr& expr)
{
    const Node& node = expr.node();
    // Relies on the aggregates standing together in Operation, from Count to Maximum. Only
    // operands are searched: an aggregate inside a subquery belongs to that subquery and does not
    // count.
    return (node.operation >= Count && node.operation <= Maximum) || std::ranges::any_of(node.operands, hasAggregate);
}

Value asKeyValue(const OrderKey& step, Value value)
{
    if (value.type() != ValueType::Text)
        return value;
    // A step that sorts on capitals needs its key value in capitals as well, or the two would not
    // compare alike.
    return step.expr.node().operation == Upper ? Value(capitals(value.text())) : value;
}

} // namespace orbelin::db
