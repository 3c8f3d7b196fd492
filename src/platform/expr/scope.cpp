/*
 * Passes lookups outwards along a chain of scopes until one has an answer. Past the last scope the
 * answer is nullopt, and the time comes from the clock. Variables looks among its own values
 * first.
 */
#include "platform/expr/scope.h"

#include "platform/values/clock.h"

namespace orbelin::expr {

std::optional<Value> Scope::value(const QString& name) const
{
    return m_outer ? m_outer->value(name) : std::nullopt;
}

std::optional<Value> Scope::member(const QString& owner, const QString& name) const
{
    return m_outer ? m_outer->member(owner, name) : std::nullopt;
}

std::optional<Value> Scope::cell(const QString& array, int row, int column) const
{
    return m_outer ? m_outer->cell(array, row, column) : std::nullopt;
}

QDateTime Scope::now() const
{
    return m_outer ? m_outer->now() : Clock().now();
}

Variables& Variables::set(const QString& name, Value value)
{
    // The lookups below do not fold case, so the key must be in small letters here. Setting a name
    // again replaces its value.
    m_values.insert(name.toLower(), std::move(value));
    return *this;
}

std::optional<Value> Variables::value(const QString& name) const
{
    const auto found = m_values.constFind(name);
    return found != m_values.cend() ? *found : Scope::value(name);
}

std::optional<Value> Variables::member(const QString& owner, const QString& name) const
{
    // An empty owner gives a key such as .kl_cod.
    const auto found = m_values.constFind(owner + u'.' + name);
    return found != m_values.cend() ? *found : Scope::member(owner, name);
}

} // namespace orbelin::expr
