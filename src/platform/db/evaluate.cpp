// An Expr on a row in memory, and as text. Both follow what the SQL writer makes of the same tree.

#include "platform/db/error.h"
#include "platform/db/node.h"
#include "platform/db/row.h"
#include "platform/values/characters.h"
#include "platform/values/fixed_text.h"
#include "platform/values/letter_case.h"
#include "platform/values/text_search.h"

namespace orbelin::db {

namespace {

using enum Operation;

// Only the space character counts as a leading blank; a tab or a line break stops the loop. For a
// text of nothing but spaces, `start` reaches the size and mid() gives an empty text.
QString withoutOuterBlanks(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == u' ')
        ++start;
    return withoutTrailingBlanks(text.mid(start));
}

/// The words around and between an operation's operands.
struct Notation {
    const char* before;
    const char* between;
    const char* after;
};

// An operation that is not in the table makes at() throw std::out_of_range. Column and Constant
// are left out because toString() returns before it gets here; a new operation that reaches it
// needs an entry.
Notation notationOf(Operation operation)
{
    static const std::map<Operation, Notation> notations{
        {Id, {"RECNO(", "", ")"}},          {Equal, {"", " == ", ""}},
        {NotEqual, {"", " <> ", ""}},       {Less, {"", " < ", ""}},
        {LessOrEqual, {"", " <= ", ""}},    {Greater, {"", " > ", ""}},
        {GreaterOrEqual, {"", " >= ", ""}}, {And, {"", " AND ", ""}},
        {Or, {"(", " OR ", ")"}},           {Not, {"NOT (", "", ")"}},
        {In, {"INLIST(", ", ", ")"}},       {If, {"IIF(", ", ", ")"}},
        {Add, {"(", " + ", ")"}},           {Subtract, {"(", " - ", ")"}},
        {Multiply, {"", " * ", ""}},        {Absolute, {"ABS(", "", ")"}},
        {Round, {"ROUND(", ", ", ")"}},     {Concatenate, {"", " + ", ""}},
        {Upper, {"UPPER(", "", ")"}},       {Trim, {"ALLTRIM(", "", ")"}},
        {TrimRight, {"RTRIM(", "", ")"}},   {Substring, {"SUBSTR(", ", ", ")"}},
        {Pad, {"PADR(", ", ", ")"}},        {Length, {"LEN(", "", ")"}},
        {Digits, {"DIGITS(", "", ")"}},     {Contains, {"(", " $ ", ")"}},
        {Year, {"YEAR(", "", ")"}},         {Month, {"MONTH(", "", ")"}},
        {Count, {"COUNT(", "", ")"}},       {Sum, {"SUM(", "", ")"}},
        {Minimum, {"MIN(", "", ")"}},       {Maximum, {"MAX(", "", ")"}},
        {Exists, {"EXISTS(", "", ")"}},     {Scalar, {"SELECT(", "", ")"}},
        {Like, {"LIKE(", ", ", ")"}},       {Literally, {"", "", ""}},
    };
    return notations.at(operation);
}

} // namespace

bool matchesWildcards(QStringView text, QStringView pattern)
{
    // The arguments change places: this function takes the text first, the call takes the pattern
    // first.
    return LK(pattern, text);
}

Value Expr::evaluate(const Row& row) const
{
    const Node& step = node();
    // An operand is computed only when a case asks for it. That is why And, Or and If leave alone
    // the operands that they do not need.
    const auto operand = [&](size_t index) { return step.operands[index].evaluate(row); };
    switch (step.operation) {
    case Column:
        return row.value(*step.field);
    case Id:
        return row.id();
    case Constant:
        return step.value;
    case Literally:
        return operand(0);
    // The comparisons use the values as they come. Trailing blanks were dealt with when the tree
    // was built: compare() wraps a computed text in TrimRight and trims a constant, so nothing
    // needs trimming here.
    case Equal:
        return operand(0) == operand(1);
    case NotEqual:
        return operand(0) != operand(1);
    case Less:
        return operand(0) < operand(1);
    case LessOrEqual:
        return operand(0) <= operand(1);
    case Greater:
        return operand(0) > operand(1);
    case GreaterOrEqual:
        return operand(0) >= operand(1);
    case And:
        return operand(0).logical() && operand(1).logical();
    case Or:
        return operand(0).logical() || operand(1).logical();
    case Not:
        return !operand(0).logical();
    // Operand 0 is the value sought, computed once for the whole search; the others are the
    // choices. These are read straight from their nodes, which works because isIn() makes them
    // from plain values. A computed expression among them would not be evaluated.
    case In:
        return std::any_of(step.operands.begin() + 1, step.operands.end(),
                           [sought = operand(0)](const Expr& choice) { return choice.node().value == sought; });
    case If:
        return operand(operand(0).logical() ? 1 : 2);
    case Add:
        return operand(0).number() + operand(1).number();
    case Subtract:
        return operand(0).number() - operand(1).number();
    case Multiply:
        return operand(0).number() * operand(1).number();
    case Absolute:
        return operand(0).number().abs();
    case Round:
        return operand(0).number().rounded(step.scale);
    case Concatenate:
        return QString(operand(0).text() + operand(1).text());
    case Upper:
        return capitals(operand(0).text());
    case Trim:
        return withoutOuterBlanks(operand(0).text());
    case TrimRight:
        return withoutTrailingBlanks(operand(0).text());
    // `from` counts from 1 and characters() from 0: substring(text, 2, 3) asks for 3 characters
    // from index 1.
    case Substring:
        return characters(operand(0).text(), step.from - 1, step.length);
    case Pad:
        return padRight(operand(0).text(), step.length);
    case Length:
        return qint64(characterCount(operand(0).text()));
    case Digits:
        return significantDigitsOf(operand(0).text());
    case Contains:
        return operand(0).text().contains(operand(1).text());
    case Like:
        return matchesWildcards(operand(0).text(), operand(1).text());
    case Year:
        return operand(0).date().year();
    case Month:
        return operand(0).date().month();
    // Aggregates and subqueries end up here, as they need more than the one row at hand.
    default:
        throw Error(Error::Other, toString() + " kan niet op één record worden berekend");
    }
}

QString Expr::toString() const
{
    const Node& step = node();
    // node() gives a constant true when there is no condition. Without this test an absent
    // condition would be written as that constant instead of as an empty text.
    if (isNone())
        return {};
    // A column is written by its bare name, without its table.
    if (step.field)
        return step.field->name;
    if (step.operation == Constant)
        return step.type == ValueType::Text ? '"' + step.value.text() + '"' : step.value.toString();

    QStringList operands;
    for (const Expr& operand : step.operands)
        operands << operand.toString();
    // The tree holds the text first and the part or pattern second, while the notation wants them
    // the other way round: contains(kl_nam, "bv") becomes ("bv" $ kl_nam).
    if (step.operation == Contains || step.operation == Like)
        std::ranges::reverse(operands);
    // These numbers are kept in the node itself and not as operands, so they are added after the
    // reversal and in the order of the notation. substring(kl_nam, 2, 3) becomes SUBSTR(kl_nam, 2,
    // 3), and a Round to 2 decimals ends in ", 2)".
    if (step.operation == Substring)
        operands << QString::number(step.from);
    if (step.operation == Substring || step.operation == Pad || step.operation == Round)
        operands << QString::number(step.operation == Round ? step.scale : step.length);
    // The query of Exists or Scalar is no operand, so it is not written out: an Exists gives just
    // EXISTS().
    const Notation notation = notationOf(step.operation);
    return notation.before + operands.join(notation.between) + notation.after;
}

} // namespace orbelin::db
