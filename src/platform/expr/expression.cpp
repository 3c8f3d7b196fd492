/*
 * Keeps a formula as its text and its parsed tree, and fills in formulas that stand within a text.
 * The constructor parses once; names(), evaluate() and holds() work from the tree, which stays
 * null for a blank text. xEval() parses each placeholder when it meets it.
 */
#include "platform/expr/expression.h"

#include "platform/expr/node.h"

#include <QStringList>

namespace orbelin::expr {
namespace {

// Goes into the operands of cells and calls too, so a name within an index or an argument counts.
void collectNames(const Node& node, QStringList& names)
{
    if (node.operation == Operation::Name || node.operation == Operation::Cell)
        names << node.name;
    else if (node.operation == Operation::Member)
        names << node.owner + u'.' + node.name;
    else if (node.operation == Operation::Call && node.function && node.function->readsNames)
        names << QStringLiteral("*");
    for (const Node& operand : node.operands)
        collectNames(operand, names);
}

QString placeholderValue(const QString& text, const Scope& scope, const Functions& functions)
{
    // Covers both parsing and evaluating, so one bad placeholder leaves the rest of the text
    // readable.
    try {
        return evaluate(parse(text, functions), scope).toString();
    } catch (const Error&) {
        return "{VAR NOT FOUND}";
    }
}

} // namespace

Expression::Expression(const QString& text, const Functions& functions) : m_text(text)
{
    if (!QStringView(text).trimmed().isEmpty())
        m_root = std::make_shared<const Node>(parse(text, functions));
}

QStringList Expression::names() const
{
    QStringList names;
    if (m_root)
        collectNames(*m_root, names);
    names.removeDuplicates();
    return names;
}

Value Expression::evaluate(const Scope& scope) const
{
    return m_root ? expr::evaluate(*m_root, scope) : Value();
}

bool Expression::holds(const Scope& scope) const
{
    if (!m_root)
        return true;
    const Value result = evaluate(scope);
    if (result.type() != ValueType::Logical)
        throw Error("Voorwaarde verwacht", m_root->position);
    return result.logical();
}

QString literal(const Value& value)
{
    switch (value.type()) {
    case ValueType::Text:
        // A quote within the text is doubled: a"b becomes "a""b".
        return u'"' + QString(value.text()).replace(u'"', "\"\"") + u'"';
    case ValueType::Number:
    case ValueType::Logical:
        return value.toString();
    case ValueType::Date:
        return u'{' + value.date().toString(u"^yyyy-MM-dd") + u'}';
    case ValueType::DateTime:
        return value.isEmpty() ? "{:}" : value.dateTime().toString(u"{^yyyy-MM-dd HH:mm:ss}");
    }
    Q_UNREACHABLE();
}

// With ds_nr at 12, "Nr [ds_nr]!" gives "Nr 12!". The first "]" after a "[" ends the expression.
QString xEval(const QString& text, const Scope& scope, const Functions& functions)
{
    QString result;
    qsizetype done = 0;
    for (qsizetype open; (open = text.indexOf(u'[', done)) >= 0;) {
        const qsizetype close = text.indexOf(u']', open);
        // A "[" that is never closed stays in the text as it is.
        if (close < 0)
            break;
        result += text.mid(done, open - done);
        result += placeholderValue(text.mid(open + 1, close - open - 1), scope, functions);
        done = close + 1;
    }
    return result + text.mid(done);
}

} // namespace orbelin::expr
