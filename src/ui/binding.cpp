/*
 * Gives a control one way to read and write its value, whatever lies behind it. get and set try
 * the sources in the same order: the functions, then the field in a given row or in the form's
 * record, then the value held in the binding itself.
 */
#include "ui/binding.h"

#include "platform/db/row.h"
#include "ui/form.h"

namespace orbelin {

template <class T>
void Binding::bindVariable(T& variable)
{
    m_get = [&variable] { return Value(variable); };
    m_set = [&variable](const Value& value) { variable = value.as<T>(); };
}

Binding::Binding(QString& variable)
{
    bindVariable(variable);
}

Binding::Binding(Decimal& variable)
{
    bindVariable(variable);
}

Binding::Binding(bool& variable)
{
    bindVariable(variable);
}

Binding::Binding(QDate& variable)
{
    bindVariable(variable);
}

Binding::Binding(QDateTime& variable)
{
    bindVariable(variable);
}

Binding::Binding(int& variable)
    : m_get([&variable] { return Value(variable); }),
      m_set([&variable](const Value& value) { variable = static_cast<int>(value.number().rounded().toInt()); }),
      m_wholeNumber(true)
{
}

Binding::Binding(Value& variable)
    : m_get([&variable] { return variable; }), m_set([&variable](const Value& value) { variable = value; })
{
}

Binding Binding::holding(Value initial)
{
    Binding binding;
    binding.m_own = std::move(initial);
    return binding;
}

Binding Binding::like(const db::AnyField& field) const
{
    Binding binding = *this;
    binding.m_field = &field;
    if (!m_get) {
        // The value moves to shared storage because both functions must see the same one, also in
        // copies of the binding. A held value of another type than the field's is replaced by an
        // empty one of the field's type.
        const auto held = std::make_shared<Value>(m_own.type() == field.type ? m_own : Value::empty(field.type));
        binding.m_get = [held] { return *held; };
        binding.m_set = [held](const Value& value) { *held = value; };
    }
    return binding;
}

Value Binding::get(KivForm& form) const
{
    if (m_get)
        return m_get();
    if (m_field)
        return (m_row ? *m_row : form.record(*m_field->table)).value(*m_field);
    return m_own;
}

void Binding::set(KivForm& form, const Value& value)
{
    // With both a setter and a field, as after like(), the field fits the value before the setter
    // stores it.
    if (m_set)
        m_set(m_field ? m_field->fit(value) : value);
    else if (m_get)
        return;
    else if (m_field)
        (m_row ? *m_row : form.record(*m_field->table)).setValue(*m_field, value);
    else
        m_own = value;
}

} // namespace orbelin
