#pragma once

#include "core/code_list.h"
#include "platform/db/table.h"
#include "ui/combo_box.h"

namespace orbelin {

/// The rows of a drop-down list of codes, read when the list is first shown: `codeChoices([](Context& ctx) { return
/// ctx.ms.tbtw; })`.
Choices codeChoices(std::function<CodeList(Context&)> codes);

/// The article groups, by their description in capitals with the code beside it in the open list, in the order of
/// their descriptions; each gives its code.
Choices groupChoices();

/// The agents by their name in capitals, in the order of their names; each gives its code.
Choices agentChoices();

/// The units by their Dutch name, which is also what each gives.
Choices unitChoices();
/// The descriptions of a code table in capitals, in the order of the descriptions, as terms are shown; each gives the
/// row's `value`.
Choices inCapitals(const db::AnyField& text, const db::AnyField& value);

/// The units by their name in a language ("F", "E", "D", else Dutch), in the order of those names; each gives its
/// name, and a unit without a name in that language its Dutch one. The list follows the language when it changes.
Choices unitChoicesIn(const std::function<QString()>& language);

} // namespace orbelin
