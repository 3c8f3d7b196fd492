/*
 * Keeps the functions that an expression can call and converts their arguments for them. builtIn()
 * fills one shared set from four groups; add() and find() both put the name in small letters, so
 * case does not matter.
 */
#include "platform/expr/functions.h"

#include "platform/expr/built_in.h"

namespace orbelin::expr {

void checkTextLength(qsizetype length)
{
    constexpr qsizetype longest = 100'000;
    if (length > longest)
        throw ArithmeticError("Tekst te lang");
}

int Call::whole(size_t index, int absent) const
{
    constexpr Decimal bound = 1'000'000'000;
    // Clamped before the cast so that it fits an int: 5,000,000,000 becomes 1,000,000,000.
    return has(index) ? static_cast<int>(std::clamp(number(index), -bound, bound).toInt()) : absent;
}

int Call::width(size_t index, int absent) const
{
    // A width of -5 becomes 0, and one of 100,001 throws.
    const int length = std::max(whole(index, absent), 0);
    checkTextLength(length);
    return length;
}

QDate Call::date(size_t index) const
{
    const Value& value = arguments[index];
    return value.type() == ValueType::DateTime ? value.dateTime().date() : value.date();
}

const Functions& Functions::builtIn()
{
    // Built at the first call and just once, even with several threads.
    static const Functions all = [] {
        Functions functions;
        addTextFunctions(functions);
        addNumberFunctions(functions);
        addDateFunctions(functions);
        addValueFunctions(functions);
        return functions;
    }();
    return all;
}

void Functions::add(const QString& name, int minArguments, int maxArguments, std::function<Value(const Call&)> body,
                    bool readsNames)
{
    // A second function with the same name replaces the first.
    m_functions.insert(name.toLower(), std::make_shared<const Function>(
                                           Function{name, minArguments, maxArguments, std::move(body), readsNames}));
}

std::shared_ptr<const Function> Functions::find(const QString& name) const
{
    // Null for an unknown name.
    return m_functions.value(name.toLower());
}

QStringList Functions::names() const
{
    QStringList all = m_functions.keys();
    all.sort();
    return all;
}

} // namespace orbelin::expr
