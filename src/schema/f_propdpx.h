#pragma once

#include "platform/db/declare.h"

/// The article variants of the price make-up groups.
namespace orbelin::f_propdpx {

DB_TABLE(f_propdpx);
DB_TEXT(wk_groep, 6); ///< make-up group
DB_TEXT(wk_code, 6);  ///< line code, in steps of 20
DB_TEXT(wk_grc, 3);   ///< article group
DB_TEXT(wk_art, 25);  ///< article code
DB_TEXT(wk_oms, 42);  ///< description

DB_KEY(code, {wk_groep, wk_code});

} // namespace orbelin::f_propdpx
