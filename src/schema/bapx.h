#pragma once

#include "platform/db/declare.h"

/// Depreciation lines of the fixed-asset cards.
namespace orbelin::bapx {

DB_TABLE(bapx);
DB_TEXT(ba_activa, 6); ///< card number

DB_TAG(code, {ba_activa});

} // namespace orbelin::bapx
