#pragma once

#include "platform/db/declare.h"

/// Increase codes.
namespace orbelin::f_filpx {

DB_TABLE(f_filpx, db::Deleted::Kept);
DB_TEXT(fil_code, 3);      ///< code, upper case
DB_NUMBER(fil_taux, 6, 2); ///< increase %

DB_KEY(filcod, {fil_code});

} // namespace orbelin::f_filpx
