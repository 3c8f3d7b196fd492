#pragma once

#include "ui/binding.h"

namespace orbelin {

class KivPageControl;

/// That field of the current line of `lines`. What the user types goes to `enter`, which applies the line's rules,
/// only when it differs from what the line holds.
Binding currentLineValue(KivPageControl& lines, const db::AnyField& field, std::function<bool(const Value&)> enter);

/// What the user typed into a box of the current line, held back until the line's rules take it, so that a value that
/// they refuse touches no line. While it waits the box shows it; on another line, and once taken or forgotten, the box
/// shows the line's own value.
class TypedLineValue {
public:
    /// The box's binding, to `field` of the current line of `lines`.
    Binding binding(KivPageControl& lines, const db::AnyField& field);
    void forget() { m_typed.reset(); }
    /// The value typed on this line, or the line's own when none waits; it waits no longer.
    Value take();

private:
    Value shown() const;

    KivPageControl* m_lines = nullptr;
    const db::AnyField* m_field = nullptr;
    std::optional<Value> m_typed;
    int m_typedOn = -1;
};

} // namespace orbelin
