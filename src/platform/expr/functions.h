#pragma once

#include "platform/expr/scope.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <span>

namespace orbelin::expr {

/// To be called before a text is made longer: throws ArithmeticError when an expression may not make one that long.
void checkTextLength(qsizetype length);

/// What a function is called with. Arguments count from 0; one of another type throws TypeMismatch.
struct Call {
    std::span<const Value> arguments;
    const Scope& scope;

    bool has(size_t index) const { return index < arguments.size(); }
    const Value& operator[](size_t index) const { return arguments[index]; }

    const QString& text(size_t index) const { return arguments[index].text(); }
    QString text(size_t index, const QString& absent) const { return has(index) ? text(index) : absent; }
    const Decimal& number(size_t index) const { return arguments[index].number(); }
    bool flag(size_t index) const { return has(index) && arguments[index].logical(); }
    /// A count, width or position: the whole part of a number, kept within a thousand million.
    int whole(size_t index, int absent = 0) const;
    /// The length of a text that is about to be made: not negative, see checkTextLength().
    int width(size_t index, int absent = 0) const;
    /// A date, or the day of a date and time.
    QDate date(size_t index) const;
};

/// A function must not change anything: expressions come from data that users can edit.
struct Function {
    QString name;
    int minArguments = 0;
    int maxArguments = 0;
    std::function<Value(const Call&)> body;
    /// It reads a value by a name given as text, which no reader of the expression can see beforehand.
    bool readsNames = false;
};

/// The functions that expressions may call, by name in any case. To add your own, copy `builtIn()`.
class Functions {
public:
    /// The text, number and date functions listed in docs/expressions.md.
    static const Functions& builtIn();

    void add(const QString& name, int minArguments, int maxArguments, std::function<Value(const Call&)> body,
             bool readsNames = false);
    /// Null for an unknown name.
    std::shared_ptr<const Function> find(const QString& name) const;
    /// Every name, in small letters and in alphabetical order.
    QStringList names() const;

private:
    QHash<QString, std::shared_ptr<const Function>> m_functions;
};

} // namespace orbelin::expr
