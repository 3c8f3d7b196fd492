/*
 * Parses the formulas and label texts of a layout, so that they can be evaluated later against a
 * scope. `parseLabel` cuts a text into lines, and `parseLine` cuts each line into words and
 * `{formula|picture}` parts. `Formula` turns the errors of the expression code into an `Error`
 * that names the place and the formula's text.
 */
#include "platform/report/formula.h"

#include "platform/report/code128.h"

namespace orbelin::report {
namespace {

// Division by zero gives 0 and no error, for `percent` too; 1 and 4 give 0.25, or 25 percent.
Decimal ratio(const expr::Call& call)
{
    return call.number(1).isZero() ? Decimal() : call.number(0) / call.number(1);
}

/// The first of `wanted` from `from` on that is not inside quotes; -1 when there is none.
qsizetype findUnquoted(const QString& text, QChar wanted, qsizetype from = 0)
{
    // Null outside quotes, else the character that opened them. Only that same character closes
    // them, so an apostrophe between double quotes counts as text.
    QChar quote;
    for (qsizetype at = from; at < text.size(); ++at) {
        if (!quote.isNull())
            quote = text[at] == quote ? QChar() : quote;
        else if (text[at] == wanted)
            return at;
        else if (text[at] == '"' || text[at] == '\'')
            quote = text[at];
    }
    return -1;
}

// "Tot {a|b} eur" gives a part with words "Tot ", value `a` and picture `b`, then a part with only
// " eur". That closing part is added even when empty, so an empty line still has one part.
LabelLine parseLine(const QString& line, const QString& place, const expr::Functions& functions)
{
    LabelLine parts;
    qsizetype from = 0;
    for (qsizetype open = line.indexOf('{'); open >= 0; open = line.indexOf('{', from)) {
        LabelPart& part = parts.emplace_back(LabelPart{.words = line.mid(from, open - from)});
        // A doubled brace stands for one brace as text: "x{{y" gives the words "x{" and then "y",
        // neither with a value.
        if (line.mid(open, 2) == "{{") {
            part.words += '{';
            from = open + 2;
            continue;
        }
        // A closing brace inside quotes belongs to the formula, as in `{"}"}`.
        const qsizetype close = findUnquoted(line, '}', open);
        if (close < 0)
            throw Error(place, QString("in \"%1\" ontbreekt een }").arg(line));
        const QString inside = line.mid(open + 1, close - open - 1);
        const qsizetype bar = findUnquoted(inside, '|');
        part.value = Formula(bar < 0 ? inside : inside.first(bar), place, functions);
        if (bar >= 0)
            part.picture = Picture(inside.mid(bar + 1));
        from = close + 1;
    }
    parts.push_back({.words = line.mid(from)});
    return parts;
}

} // namespace

expr::Functions withLayoutFunctions(expr::Functions functions)
{
    functions.add("ratio", 2, 2, ratio);
    functions.add("percent", 2, 2, [](const expr::Call& call) { return ratio(call) * 100; });
    functions.add("IsNumber", 1, 1, [](const expr::Call& call) { return IsNumber(call.text(0)); });
    functions.add("Code128", 1, 2, [](const expr::Call& call) {
        // Clamped before the cast, so a 7 counts as 2 and a -3 as 0.
        return Code128(call.text(0), Code128Part(std::clamp(call.whole(1), 0, 2)));
    });
    return functions;
}

Formula::Formula(const QString& text, QString place, const expr::Functions& functions)
    : m_text(text), m_place(std::move(place))
{
    if (text.isEmpty())
        return;
    try {
        m_expression = expr::Expression(text, functions);
    } catch (const expr::Error& error) {
        fail(QString::fromUtf8(error.what()));
    }
    // Set only when the whole text is the one name it uses: " Total " matches `total`, but `total
    // + 1` does not, though it uses the same name.
    if (const QString name = text.trimmed().toLower(); names() == QStringList{name})
        m_soleName = name;
}

Value Formula::evaluate(const expr::Scope& scope) const
{
    try {
        return m_expression.evaluate(scope);
    } catch (const expr::Error& error) {
        // `fail` always throws, so no value is needed after it. Exceptions other than
        // `expr::Error` pass through unchanged.
        fail(QString::fromUtf8(error.what()));
    }
}

Decimal Formula::number(const expr::Scope& scope) const
{
    const Value value = evaluate(scope);
    if (value.type() != ValueType::Number)
        fail("dit is geen getal");
    return value.number();
}

bool Formula::holds(const expr::Scope& scope) const
{
    // A missing condition counts as met; `number` makes no such exception for an empty formula.
    if (isEmpty())
        return true;
    const Value value = evaluate(scope);
    if (value.type() != ValueType::Logical)
        fail("dit is geen voorwaarde");
    return value.logical();
}

void Formula::fail(const QString& reason) const
{
    throw Error(QString("%1, \"%2\"").arg(m_place, m_text), reason);
}

std::vector<LabelLine> parseLabel(const QString& text, const QString& place, const expr::Functions& functions)
{
    std::vector<LabelLine> lines;
    // Empty lines are kept, so "a\n\nb" gives three lines and an empty text gives one.
    for (const QString& line : text.split('\n'))
        lines.push_back(parseLine(line, place, functions));
    return lines;
}

} // namespace orbelin::report
