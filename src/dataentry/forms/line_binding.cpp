#include "dataentry/forms/line_binding.h"

#include "dataentry/line_engine.h"

namespace orbelin {

Binding currentLineValue(KivPageControl& lines, const db::AnyField& field, std::function<bool(const Value&)> enter)
{
    return Binding([&lines, &field] { return lines.line().value(field); },
                   [enter = std::move(enter), &lines, &field](const Value& value) {
                       if (value != lines.line().value(field))
                           enter(value);
                   })
        .like(field);
}

} // namespace orbelin
