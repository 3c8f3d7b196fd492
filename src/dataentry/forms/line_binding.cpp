/*
 * Binds boxes to a field of the current line, either passing input on at once or holding it until
 * `take`.
 */
#include "dataentry/forms/line_binding.h"

#include "dataentry/line_engine.h"

namespace orbelin {

Binding currentLineValue(KivPageControl& lines, const db::AnyField& field, std::function<bool(const Value&)> enter)
{
    // The binding keeps references, so `lines` and `field` must outlive it.
    return Binding([&lines, &field] { return lines.line().value(field); },
                   [enter = std::move(enter), &lines, &field](const Value& value) {
                       if (value != lines.line().value(field))
                           enter(value);
                   })
        .like(field);
}

Value TypedLineValue::shown() const
{
    // The index ties the waiting value to its line; moving away hides it without dropping it.
    if (m_typed && m_typedOn == m_lines->index())
        return *m_typed;
    return m_lines->line().value(*m_field);
}

// Forgets before returning, so the box shows the line's value again.
Value TypedLineValue::take()
{
    const Value typed = shown();
    forget();
    return typed;
}

Binding TypedLineValue::binding(KivPageControl& lines, const db::AnyField& field)
{
    m_lines = &lines;
    m_field = &field;
    return Binding([this] { return shown(); },
                   [this](const Value& typed) {
                       m_typed = typed;
                       m_typedOn = m_lines->index();
                   })
        .like(field);
}

} // namespace orbelin
