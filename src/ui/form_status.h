#pragma once

namespace orbelin {

/// The state of a form. A control names the state in which it can be edited; there `Plain` means always, and `Closing`
/// never.
enum class FormStatus { Plain = 0, Browse = 1, Edit = 2, KeyEntry = 3, Closing = 9 };

} // namespace orbelin
