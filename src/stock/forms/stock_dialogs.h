#pragma once

namespace orbelin {

class FormRegistry;

/// `artikels_herbilb` and `flex`.
void registerStockDialogs(FormRegistry& forms);

} // namespace orbelin
