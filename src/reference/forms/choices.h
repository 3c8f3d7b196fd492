#pragma once

#include "core/code_list.h"
#include "ui/combo_box.h"

namespace orbelin {

/// The rows of a drop-down list over a code list: the caption shown, the code stored.
Choices choicesOf(const CodeList& list);

} // namespace orbelin
