#pragma once

#include "platform/db/declare.h"

/// Supplier types.
namespace orbelin::ltpx {

DB_TABLE(ltpx, db::Deleted::Kept);
DB_TEXT(lt_cod, 6);  ///< code
DB_TEXT(lt_oms, 30); ///< description

DB_KEY(ltcod, {lt_cod});

} // namespace orbelin::ltpx
