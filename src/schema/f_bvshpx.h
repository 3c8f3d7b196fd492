#pragma once

#include "platform/db/declare.h"

/// Purchase proposal: one header per supplier.
namespace orbelin::f_bvshpx {

DB_TABLE(f_bvshpx);
DB_TEXT(vh_lev, 6);      ///< supplier
DB_TEXT(vh_levnaam, 30); ///< the supplier's name
DB_TEXT(vh_munt, 6);     ///< currency
DB_TEXT(vh_mntafk, 3);   ///< its abbreviation

DB_KEY(code, {vh_lev});

} // namespace orbelin::f_bvshpx
