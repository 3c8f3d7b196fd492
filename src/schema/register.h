#pragma once

#include "platform/db/declare.h"

/// Small values that the program remembers per user, such as the last column of a look-up.
namespace orbelin::register_ {

DB_TABLE(register);
DB_TEXT(rg_key, 10);    ///< key
DB_TEXT(rg_user, 10);   ///< user code
DB_TEXT(rg_value, 254); ///< the value, as text

DB_KEY(code, {rg_key, rg_user});

} // namespace orbelin::register_
