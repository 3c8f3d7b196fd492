#pragma once

#include "platform/db/declare.h"

/// Delivery terms.
namespace orbelin::lwpx {

DB_TABLE(lwpx, db::Deleted::Kept);
DB_TEXT(lw_cod, 6);   ///< code
DB_TEXT(lw_oms, 30);  ///< description in Dutch
DB_TEXT(lw_omsf, 30); ///< description in French
DB_TEXT(lw_omse, 30); ///< description in English
DB_TEXT(lw_omsd, 30); ///< description in German

DB_KEY(lwcod, {lw_cod});

} // namespace orbelin::lwpx
