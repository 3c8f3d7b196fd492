#pragma once

#include "dataentry/forms/key_input.h"

namespace orbelin {

/// The article box of a selection by article group and article, on the form's own `group` and `article`. F2 searches
/// within the group, or over all groups while none is chosen, and the group of the chosen article goes into `group`.
/// A code typed while no group is chosen takes the group of the one article that has that code, as a choice in the
/// look-up does; a code that no group holds, or several, is refused, and F2 shows them all.
KeyInput& articleSelection(KivForm& form, QString& group, QString& article);

} // namespace orbelin
