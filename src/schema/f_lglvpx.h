#pragma once

#include "platform/db/declare.h"

/// Returnable packaging held from suppliers; a balance of 0 has no row.
namespace orbelin::f_lglvpx {

DB_TABLE(f_lglvpx);
DB_TEXT(lglv_cod, 6);          ///< packaging code
DB_TEXT(lglv_lev, 6);          ///< supplier
DB_NUMBER(lglv_aantal, 13, 3); ///< units held
DB_DATE(lglv_datum);           ///< last change

DB_KEY(code, {lglv_cod, lglv_lev});

} // namespace orbelin::f_lglvpx
