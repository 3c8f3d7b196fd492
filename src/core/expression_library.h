#pragma once

#include "core/context.h"
#include "platform/expr/functions.h"
#include "platform/values/date_text.h"

namespace orbelin {

/// The built-in functions, the general procedures that only read, and what the subsystems added, for the expressions
/// of layouts, texts and the quick menu. The result refers to `ctx`.
expr::Functions libraryFunctions(Context& ctx);

/// Functions that a subsystem adds over its own tables, such as the facts of an article or a customer.
using LibraryFunctions = void (*)(expr::Functions& functions, Context& ctx);
/// Every library that is made for this context from now on holds them too; adding them again changes nothing.
void addLibraryFunctions(Context& ctx, LibraryFunctions functions);

/// The value, as text, of an expression that the dossier names in its file `kivvars.ini`. Empty when it cannot be
/// evaluated; a name that the file lacks gives a message. A date is written as `dates` says, or else as the session
/// writes them now (core/date_format.h).
QString VR(Context& ctx, const QString& name, const expr::Scope& scope, std::optional<DateStyle> dates = {});

/// The weighing variables of a weighing table (a table whose name begins with "weeg"): its fields, in small letters.
/// Empty for any other table.
QStringList weighingVariables(Context& ctx, const QString& table);

/// `WEEGVAR(name)`: the weighing variable `name` of the record at hand, as text; empty when the record has none.
QString WEEGVAR(const QString& name, const expr::Scope& scope);

} // namespace orbelin
