#pragma once

#include "platform/db/declare.h"

/// Inventories.
namespace orbelin::f_ivhpx {

DB_TABLE(f_ivhpx);
DB_TEXT(ivh_link, 10); ///< key, made from date and time
DB_DATE(ivh_dat);      ///< date taken
DB_TEXT(ivh_tijd, 8);  ///< time taken, "hh:mm:ss"

DB_KEY(link, {ivh_link});
DB_TAG(code, {ivh_dat, ivh_tijd});
DB_TAG(datum, {ivh_dat, ivh_tijd});

} // namespace orbelin::f_ivhpx
