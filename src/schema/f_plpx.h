#pragma once

#include "platform/db/declare.h"

/// The vehicles that the garage edition repairs, each with its owner.
namespace orbelin::f_plpx {

DB_TABLE(f_plpx);
DB_TEXT(pl_code, 10);    ///< vehicle code
DB_TEXT(pl_klt, 6);      ///< owner (`kl_cod`)
DB_TEXT(pl_merk, 30);    ///< make
DB_TEXT(pl_nrpl, 20);    ///< number plate
DB_TEXT(pl_chassis, 25); ///< chassis number

DB_KEY(code, {pl_code});
DB_TAG(chassis, {upper(pl_chassis)});

} // namespace orbelin::f_plpx
