#pragma once

#include "ui/form.h"

namespace orbelin {

/// `checkunique`, opened with a table and a key expression: the rows whose key repeats that of the row before them,
/// in key order, as CheckUnique() finds them in the cursor `curBst`.
void registerRepeatedKeysForm(FormRegistry& forms);

} // namespace orbelin
