#pragma once

#include "platform/values/value.h"

#include <QHash>

#include <optional>

namespace orbelin::expr {

/// What the names in an expression mean. Names arrive in small letters. Override what you know and pass the rest to
/// the base class, which asks the outer scope; a name that no scope knows is an error of the expression.
class Scope {
public:
    explicit Scope(const Scope* outer = nullptr) : m_outer(outer) {}
    virtual ~Scope() = default;

    /// `name`: a field of the current row, a setting or a variable. The bound value `$` has the name "$".
    virtual std::optional<Value> value(const QString& name) const;
    /// `owner.name`: a field of an alias or a member of an object. In `a.b.c` the owner is "a.b"; in `.name`, a field
    /// of the implicit record, it is empty.
    virtual std::optional<Value> member(const QString& owner, const QString& name) const;
    /// `array[row, column]`, both counted from 1; the column is 1 when left out.
    virtual std::optional<Value> cell(const QString& array, int row, int column) const;
    /// The moment that DATE(), TIME() and DATETIME() give.
    virtual QDateTime now() const;

private:
    const Scope* m_outer;
};

/// Values under names of the caller's choice, in any case: "page", "firm.name", ".kl_cod" or "$".
class Variables : public Scope {
public:
    using Scope::Scope;

    Variables& set(const QString& name, Value value);

    std::optional<Value> value(const QString& name) const override;
    std::optional<Value> member(const QString& owner, const QString& name) const override;

private:
    QHash<QString, Value> m_values;
};

} // namespace orbelin::expr
