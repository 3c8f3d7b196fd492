#pragma once

#include "core/context.h"
#include "platform/values/value.h"

// Aids for whoever develops the program; nothing in the program calls them.

namespace orbelin {

/// Does nothing.
void ShowToolbar(Context& ctx);

/// Writes the time of day on the main window, reads two settings of `appl` by their names and multiplies them
/// 100,000 times, and writes the time again. The last product.
Value TestSpeed2(Context& ctx);
/// The same through the expression language: `appl.verplichtcolor * appl.interfaceversie`.
Value TestSpeed3(Context& ctx);

} // namespace orbelin
