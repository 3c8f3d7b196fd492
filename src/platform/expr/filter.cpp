/*
 * Translates an expression's tree into a database expression over one table. Compiler::compile()
 * goes down the tree: a field of the table becomes itself, a part that reads no field is evaluated
 * at once, and the rest goes to call() or operation(), which compile their operands the same way.
 * What cannot be translated ends in throwUnsupported(). compileFilter() first settles conditions
 * that read no field and demands a logical result; compileColumn() takes any type.
 */
#include "platform/expr/filter.h"

#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/expr/node.h"

namespace orbelin::expr {
namespace {

[[noreturn]] void throwUnsupported(const Node& node)
{
    throw Error("Niet mogelijk in een filter", node.position);
}

class Compiler {
public:
    Compiler(const db::Table& table, const Scope& scope) : m_table(table), m_scope(scope) {}

    db::Expr compile(const Node& node) const
    {
        if (const db::AnyField* field = fieldOf(node))
            return *field;
        // With a field price, the right side of "price > 2 * 3" becomes the value 6. Operations
        // that cannot be translated thus still work between plain values.
        if (!readsTable(node))
            return value(node);
        try {
            return node.operation == Operation::Call ? call(node) : operation(node);
        } catch (const TypeMismatch&) {
            // Operands throw their own Error first, so the position is that of the innermost
            // mismatch.
            throw Error(wrongType, node.position);
        }
    }

    bool readsTable(const Node& node) const
    {
        return fieldOf(node) || std::ranges::any_of(node.operands, [this](const Node& n) { return readsTable(n); });
    }

private:
    const db::AnyField* fieldOf(const Node& node) const
    {
        if (node.operation != Operation::Name && node.operation != Operation::Member)
            return nullptr;
        // A name without an owner can be a field; one with another owner is left to the scope.
        if (!node.owner.isEmpty() && node.owner.compare(QLatin1String(m_table.name()), Qt::CaseInsensitive) != 0)
            return nullptr;
        return m_table.findField(node.name);
    }

    /// For an argument that the database needs as a plain value.
    Value constant(const Node& node) const
    {
        if (readsTable(node))
            throwUnsupported(node);
        return value(node);
    }

    /// A text with a NUL or half a pair of surrogates is held otherwise by the database, which would then pick other
    /// rows than the expression: such a condition is tested row by row.
    Value value(const Node& node) const
    {
        Value found = evaluate(node, m_scope);
        if (found.type() == ValueType::Text && db::storableText(found.text()) != found.text())
            throwUnsupported(node);
        return found;
    }

    int count(const Node& node, int least) const
    {
        constexpr int most = 10'000;
        const Decimal number = constant(node).number();
        // Checked before the cast, so the result lies between `least` and 10,000.
        if (number < least || number > most)
            throwUnsupported(node);
        return static_cast<int>(number.toInt());
    }

    db::Expr operation(const Node& node) const
    {
        const auto operand = [&](size_t index) { return compile(node.operands[index]); };
        switch (node.operation) {
        case Operation::Choice:
            return db::iif(operand(0), operand(1), operand(2));
        case Operation::Not:
            return !operand(0);
        case Operation::And:
            // Both sides are compiled, whereas evaluate() may skip the second: an unsupported part
            // on either side refuses the whole condition.
            return operand(0) && operand(1);
        case Operation::Or:
            return operand(0) || operand(1);
        case Operation::Negate:
            return db::Expr(0) - operand(0);
        case Operation::Add:
            return operand(0) + operand(1);
        case Operation::Subtract:
            return operand(0) - operand(1);
        case Operation::Multiply:
            return operand(0) * operand(1);
        case Operation::Equal:
            return operand(0) == operand(1);
        case Operation::Unequal:
            return operand(0) != operand(1);
        case Operation::Less:
            return operand(0) < operand(1);
        case Operation::LessOrEqual:
            return operand(0) <= operand(1);
        case Operation::Greater:
            return operand(0) > operand(1);
        case Operation::GreaterOrEqual:
            return operand(0) >= operand(1);
        case Operation::ContainedIn:
            return containedIn(operand(0), operand(1));
        default:
            // Division and remainder come here when a field is involved; without one, compile()
            // has already evaluated them.
            throwUnsupported(node);
        }
    }

    static db::Expr containedIn(const db::Expr& part, const db::Expr& text)
    {
        // An empty part is found in nothing, the same rule as when the expression is evaluated row
        // by row.
        return db::contains(text, part) && db::length(part) > 0;
    }

    db::Expr call(const Node& node) const
    {
        const QString& name = node.name;
        const std::vector<Node>& arguments = node.operands;
        // The pattern comes first and must be a plain value, so this case goes before the first
        // argument is compiled.
        if (name == u"lk" || name == u"like")
            return db::like(compile(arguments[1]), constant(arguments[0]).text());

        // There is a first argument: a call without any reads no field, and compile() evaluates
        // it.
        const db::Expr first = compile(arguments.front());
        if (name == u"between" || name == u"bt")
            return db::between(first, compile(arguments[1]), compile(arguments[2]));
        if (name == u"inlist")
            return db::isIn(first, constants(std::span(arguments).subspan(1)));
        if (name == u"left")
            return db::substring(first, 1, count(arguments[1], 0));
        // With two arguments this falls through to unary(), which refuses it.
        if (name == u"substr" && arguments.size() == 3)
            return db::substring(first, count(arguments[1], 1), count(arguments[2], 0));
        if (name == u"padr" && arguments.size() == 2)
            return db::padded(first, count(arguments[1], 0));
        // Without a second argument it rounds to 0 decimals; 25 decimals become 18.
        if (name == u"round")
            return db::rounded(first, arguments.size() == 2 ? std::min(count(arguments[1], 0), 18) : 0);
        return unary(node, first);
    }

    static db::Expr unary(const Node& node, const db::Expr& argument)
    {
        using Builder = db::Expr (*)(const db::Expr&);
        static const QHash<QString, Builder> builders{
            {"upper", db::upper}, {"alltrim", db::trimmed}, {"len", db::length},  {"empty", db::isEmpty},
            {"abs", db::abs},     {"year", db::year},       {"month", db::month},
        };
        // A name without a builder gives a null pointer here.
        if (const Builder build = builders.value(node.name))
            return build(argument);
        if (node.name == u"ut")
            return db::upper(db::trimmed(argument));
        const bool isStoredText = argument.field() && argument.type() == ValueType::Text;
        // For a field the trimming is simply left out; for a joined text, say, it is refused.
        if (isStoredText && (node.name == u"trim" || node.name == u"rtrim"))
            return argument;
        throwUnsupported(node);
    }

    std::vector<Value> constants(std::span<const Node> nodes) const
    {
        std::vector<Value> values;
        for (const Node& node : nodes)
            values.push_back(constant(node));
        return values;
    }

    // Just references, so a Compiler must not outlive the table and the scope.
    const db::Table& m_table;
    const Scope& m_scope;
};

} // namespace

db::Expr compileFilter(const Expression& condition, const db::Table& table, const Scope& scope)
{
    const Compiler compiler(table, scope);
    // The test for empty goes first, as an empty condition has no root. A condition that holds
    // without the table gives an empty expression; one that does not gives false, which no row
    // meets.
    if (condition.isEmpty() || !compiler.readsTable(*condition.root()))
        return condition.holds(scope) ? db::Expr() : db::Expr(false);
    db::Expr filter = compiler.compile(*condition.root());
    // With a numeric field price, "price + 1" compiles but is no condition, and is refused here.
    if (filter.type() != ValueType::Logical)
        throw Error("Voorwaarde verwacht", condition.root()->position);
    return filter;
}

db::Expr compileFilter(const QString& condition, const db::Table& table, const Scope& scope)
{
    return compileFilter(Expression(condition), table, scope);
}

db::Expr compileColumn(const Expression& expression, const db::Table& table, const Scope& scope)
{
    return expression.isEmpty() ? db::Expr("") : Compiler(table, scope).compile(*expression.root());
}

} // namespace orbelin::expr
