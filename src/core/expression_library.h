#pragma once

#include "core/context.h"
#include "platform/expr/functions.h"

namespace orbelin {

/// The built-in functions, and the general procedures that only read, for the expressions of layouts and texts.
/// The result refers to `ctx`.
expr::Functions libraryFunctions(Context& ctx);

/// The value, as text, of an expression that the dossier names in its file `kivvars.ini`. Empty when it cannot be
/// evaluated; a name that the file lacks gives a message.
QString VR(Context& ctx, const QString& name, const expr::Scope& scope);

} // namespace orbelin
