/*
 * Builds the tree of an expression by recursive descent, with one token of lookahead in m_token.
 * expression() joins operands by the precedence of the operators between them, operand() reads one
 * value or prefix, and named() handles calls, cells and members; brackets lead back to
 * expression(). Functions are looked up and their arguments counted here, so an unknown function
 * or a wrong count shows before evaluation. A Parser reads its text once, and whole() must end at
 * the End token.
 */
#include "platform/expr/error.h"
#include "platform/expr/lexer.h"
#include "platform/expr/node.h"

namespace orbelin::expr {
namespace {

// The limits keep the stack safe, here and in everything that walks the tree.
constexpr int maxLength = 10'000;
// Used for two counts: m_nesting limits the recursion of the parser, Node::depth the height of the
// tree. Round brackets for grouping raise only the first, since they add no node. A chain such as
// 1+1+1 raises only the second as it grows, because each sum becomes the left operand of the next.
constexpr int maxDepth = 200;

// From loosest to tightest, compared as numbers. No operator in the table has Sign, so
// expression(Sign) reads a single operand.
enum Precedence { Disjunction, Conjunction, Comparison, Sum, Product, Sign };

struct Operator {
    QStringView symbol;
    Precedence precedence;
    Operation operation;
};

constexpr Operator operators[] = {
    {u"or", Disjunction, Operation::Or},        {u"and", Conjunction, Operation::And},
    {u"=", Comparison, Operation::Equal},       {u"<>", Comparison, Operation::Unequal},
    {u"<", Comparison, Operation::Less},        {u"<=", Comparison, Operation::LessOrEqual},
    {u">", Comparison, Operation::Greater},     {u">=", Comparison, Operation::GreaterOrEqual},
    {u"$", Comparison, Operation::ContainedIn}, {u"+", Sum, Operation::Add},
    {u"-", Sum, Operation::Subtract},           {u"*", Product, Operation::Multiply},
    {u"/", Product, Operation::Divide},         {u"%", Product, Operation::Remainder},
};

[[noreturn]] void throwTooDeep(int position)
{
    throw Error("Expressie te diep genest", position);
}

void attach(Node& node, Node operand)
{
    // A leaf has depth 1, so 199 additions in a row reach the limit of 200 and one more throws.
    node.depth = std::max(node.depth, operand.depth + 1);
    if (node.depth > maxDepth)
        throwTooDeep(node.position);
    node.operands.push_back(std::move(operand));
}

void checkOperandCount(const Node& node, int least, int most)
{
    if (std::ssize(node.operands) < least || std::ssize(node.operands) > most)
        throw Error("Verkeerd aantal argumenten: " + node.name, node.position);
}

class Parser {
public:
    Parser(const QString& text, const Functions& functions)
        : m_lexer(text), m_token(m_lexer.next()), m_functions(functions)
    {
    }

    Node whole()
    {
        Node root = expression(Disjunction);
        if (m_token.kind != Token::End)
            throw Error("Operator verwacht", m_token.position);
        return root;
    }

private:
    /// Reads as far as the operators bind at least as tightly as `weakest`.
    Node expression(int weakest)
    {
        if (++m_nesting > maxDepth)
            throwTooDeep(m_token.position);
        Node left = operand();
        for (const Operator* found; (found = nextOperator()) && found->precedence >= weakest;) {
            Node joined{found->operation, take().position};
            attach(joined, std::move(left));
            // Asking for one step tighter on the right groups equal operators to the left: in
            // 1-2-3 the inner call stops at the second minus, and the loop makes (1-2)-3.
            attach(joined, expression(found->precedence + 1));
            left = std::move(joined);
        }
        --m_nesting;
        return left;
    }

    Node operand()
    {
        const int position = m_token.position;
        if (m_token.kind == Token::Constant)
            return {.position = position, .constant = take().value};
        if (m_token.kind == Token::Name)
            return named();
        // Where a value is expected this sign is the bound value; after a value nextOperator()
        // takes it for ContainedIn.
        if (skip(u"$"))
            return {.operation = Operation::Name, .position = position, .name = "$"};
        if (skip(u"."))
            return {.operation = Operation::Member, .position = position, .name = name()};
        // In "not a = b" the whole comparison is negated, in "not a and b" only a.
        if (skip(u"not"))
            return prefixed({Operation::Not, position}, Comparison);
        if (skip(u"-"))
            return prefixed({Operation::Negate, position}, Sign);
        if (skip(u"+"))
            return expression(Sign);
        if (!skip(u"("))
            throw Error("Waarde verwacht", position);
        Node inner = expression(Disjunction);
        expect(u")");
        return inner;
    }

    Node prefixed(Node node, Precedence precedence)
    {
        attach(node, expression(precedence));
        return node;
    }

    Node named()
    {
        Node node{.operation = Operation::Name, .position = m_token.position, .name = name()};
        if (skip(u"(")) {
            readOperands(node, u")");
            bindFunction(node);
        } else if (skip(u"[")) {
            node.operation = Operation::Cell;
            readOperands(node, u"]");
            checkOperandCount(node, 1, 2);
        } else {
            while (skip(u".")) {
                node.operation = Operation::Member;
                // For a.b.c the owner grows from a to a.b, and the name ends as c.
                node.owner += node.owner.isEmpty() ? node.name : u'.' + node.name;
                node.name = name();
            }
        }
        return node;
    }

    void readOperands(Node& node, QStringView closing)
    {
        if (skip(closing))
            return;
        do
            attach(node, expression(Disjunction));
        while (skip(u","));
        expect(closing);
    }

    void bindFunction(Node& node) const
    {
        // Tested before the lookup, so a registered function with this name is not reached from an
        // expression.
        if (node.name == u"iif") {
            node.operation = Operation::Choice;
            checkOperandCount(node, 3, 3);
            return;
        }
        node.operation = Operation::Call;
        node.function = m_functions.find(node.name);
        if (!node.function)
            throw Error("Onbekende functie: " + node.name, node.position);
        checkOperandCount(node, node.function->minArguments, node.function->maxArguments);
    }

    QString name()
    {
        if (m_token.kind != Token::Name)
            throw Error("Naam verwacht", m_token.position);
        return take().text;
    }

    const Operator* nextOperator() const
    {
        // Constants and End have an empty text, so a quoted '+' is not taken for an operator.
        const auto* found = std::ranges::find(operators, QStringView(m_token.text), &Operator::symbol);
        return found != std::end(operators) ? found : nullptr;
    }

    Token take() { return std::exchange(m_token, m_lexer.next()); }

    bool skip(QStringView symbol)
    {
        if (m_token.kind != Token::Symbol || m_token.text != symbol)
            return false;
        take();
        return true;
    }

    void expect(QStringView symbol)
    {
        if (!skip(symbol))
            throw Error(symbol.toString() + " verwacht", m_token.position);
    }

    // Must stay declared before m_token, which the constructor fills from m_lexer.next().
    Lexer m_lexer;
    Token m_token;
    const Functions& m_functions;
    int m_nesting = 0;
};

} // namespace

Node parse(const QString& text, const Functions& functions)
{
    if (text.size() > maxLength)
        throw Error("Expressie te lang", maxLength + 1);
    return Parser(text, functions).whole();
}

} // namespace orbelin::expr
