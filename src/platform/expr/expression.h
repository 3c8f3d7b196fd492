#pragma once

#include "platform/expr/error.h"
#include "platform/expr/functions.h"

namespace orbelin::expr {

struct Node;

/// A formula that is data: a layout field, a mail text's placeholder, a stored condition. It is parsed once, cheap to
/// copy, and can only read. docs/expressions.md describes the language.
class Expression {
public:
    /// Gives the empty text and always holds, as does a blank expression.
    Expression() = default;
    /// Throws Error for wrong syntax, an unknown function, or a text that is too long or too deeply nested.
    explicit Expression(const QString& text, const Functions& functions = Functions::builtIn());

    bool isEmpty() const { return !m_root; }
    const QString& text() const { return m_text; }
    /// The names it reads, in small letters and each once: "ar_cod", "klpx.kl_cod", ".ds_nr", "$"; "*" when it calls a
    /// function that reads a name given as text, so that it may read any.
    QStringList names() const;

    /// Throws Error for an unknown name, a wrong type or impossible arithmetic.
    Value evaluate(const Scope& scope) const;
    /// As a condition: a result that is not logical is an Error.
    bool holds(const Scope& scope) const;

    /// Null when empty.
    const Node* root() const { return m_root.get(); }

private:
    QString m_text;
    std::shared_ptr<const Node> m_root;
};

/// `value` as it is written in an expression, so that no typed text can change the expression's structure.
QString literal(const Value& value);

/// Replaces each "[expression]" by its value, or by "{VAR NOT FOUND}". Values are not expanded again.
QString xEval(const QString& text, const Scope& scope, const Functions& functions = Functions::builtIn());

} // namespace orbelin::expr
