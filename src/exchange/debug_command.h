#pragma once

#include "core/context.h"

#include <QString>

namespace orbelin::exchange {

/// Runs a command of the command window's language (Lua, in its sandbox and with the user's own rights), but only in
/// development mode or while `appl.debug` is on; otherwise it does nothing. A failure is told to the user. True when
/// the command ran.
/// One of the named procedures that the program offers; nothing in the program calls it now.
bool DBCmd(Context& ctx, const QString& command);

} // namespace orbelin::exchange
