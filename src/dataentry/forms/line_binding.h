#pragma once

#include "ui/binding.h"

namespace orbelin {

class KivPageControl;

/// That field of the current line of `lines`. What the user types goes to `enter`, which applies the line's rules,
/// only when it differs from what the line holds.
Binding currentLineValue(KivPageControl& lines, const db::AnyField& field, std::function<bool(const Value&)> enter);

} // namespace orbelin
