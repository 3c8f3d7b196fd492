#pragma once

#include "platform/db/declare.h"

/// Price requests to suppliers.
namespace orbelin::f_pahpx {

DB_TABLE(f_pahpx, db::Deleted::Kept);
DB_TEXT(ah_nr, 8);       ///< request number, series "PAV"
DB_TEXT(ah_lev, 6);      ///< supplier
DB_TEXT(ah_levnaam, 30); ///< the supplier's name
DB_DATE(ah_datum);       ///< created on
DB_TEXT(ah_afd, 1);      ///< "*" once printed

DB_KEY(code, {ah_nr});
DB_TAG(lev, {upper(ah_levnaam)});

} // namespace orbelin::f_pahpx
