#pragma once

#include "platform/db/declare.h"

/// The codes that the login takes in place of a password (support, property and translation modes), as hashes. Only
/// the administrator sets them, through orbelin-admin; a kind without a row or with an empty hash is off.
namespace orbelin::toegcode {

DB_TABLE(toegcode);
DB_TEXT(tc_soort, 30); ///< kind of code, as orbelin-admin names it: "support", "properties", ...
DB_TEXT(tc_hash, 128); ///< hash of the code

DB_KEY(soort, {tc_soort});

} // namespace orbelin::toegcode
