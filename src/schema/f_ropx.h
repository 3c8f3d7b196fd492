#pragma once

#include "platform/db/declare.h"

/// Customer order sections.
namespace orbelin::f_ropx {

DB_TABLE(f_ropx);
DB_TEXT(ro_nr, 8);     ///< order number
DB_TEXT(ro_rnr, 6);    ///< section code, in steps of 20
DB_TEXT(ro_oms, 60);   ///< title
DB_LOGICAL(ro_afdpr);  ///< print prices
DB_LOGICAL(ro_afddet); ///< print the lines
DB_LOGICAL(ro_afdhf);  ///< print the title

DB_KEY(code, {ro_nr, ro_rnr});

} // namespace orbelin::f_ropx
