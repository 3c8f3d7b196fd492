#pragma once

#include "platform/expr/expression.h"
#include "platform/report/error.h"
#include "platform/values/picture.h"

namespace orbelin::report {

/// The given functions and those that only layouts have.
expr::Functions withLayoutFunctions(expr::Functions functions);

/// An expression of a layout. Whatever goes wrong with it is an `Error` that names its place.
class Formula {
public:
    Formula() = default;
    Formula(const QString& text, QString place, const expr::Functions& functions);

    bool isEmpty() const { return m_expression.isEmpty(); }
    QStringList names() const { return m_expression.names(); }
    /// In small letters, when the expression is nothing but a name; else empty.
    const QString& soleName() const { return m_soleName; }

    Value evaluate(const expr::Scope& scope) const;
    Decimal number(const expr::Scope& scope) const;
    /// An empty condition holds.
    bool holds(const expr::Scope& scope) const;

    [[noreturn]] void fail(const QString& reason) const;

private:
    expr::Expression m_expression;
    QString m_text;
    QString m_soleName;
    QString m_place;
};

/// A piece of a label's line: fixed words, then the value that follows them, if any.
struct LabelPart {
    QString words;
    Formula value;
    std::optional<Picture> picture;
};
using LabelLine = std::vector<LabelPart>;

/// Splits a label at its line breaks and its `{expression|picture}` parts. "{{" stands for a brace.
std::vector<LabelLine> parseLabel(const QString& text, const QString& place, const expr::Functions& functions);

} // namespace orbelin::report
