#pragma once

#include "platform/db/declare.h"

/// Returnable packaging held by customers; a balance of 0 has no row.
namespace orbelin::f_lgklpx {

DB_TABLE(f_lgklpx);
DB_TEXT(lk_cod, 6);          ///< packaging code
DB_TEXT(lk_klt, 6);          ///< customer
DB_NUMBER(lk_aantal, 13, 3); ///< units held

DB_KEY(code, {lk_cod, lk_klt});

} // namespace orbelin::f_lgklpx
