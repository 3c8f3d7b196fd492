#pragma once

#include "platform/db/declare.h"

/// The parts of price compositions of the older kind.
namespace orbelin::f_lnpx {

DB_TABLE(f_lnpx);
DB_TEXT(ln_cod, 20);       ///< link code of the composition
DB_NUMBER(ln_aant, 13, 3); ///< quantity
DB_NUMBER(ln_evv, 14, 4);  ///< unit selling price
DB_NUMBER(ln_kort, 5, 2);  ///< discount percentage
DB_LOGICAL(ln_totaal);     ///< the row stands for a sub-composition
DB_TEXT(ln_link, 20);      ///< link code of that sub-composition

DB_TAG(code, {ln_cod});

} // namespace orbelin::f_lnpx
