#pragma once

#include "platform/db/declare.h"

/// Return slip sections.
namespace orbelin::f_rrpx {

DB_TABLE(f_rrpx);
DB_TEXT(rr_nr, 8);     ///< slip number
DB_TEXT(rr_rnr, 6);    ///< section code, in steps of 20
DB_TEXT(rr_oms, 60);   ///< title
DB_LOGICAL(rr_afdpr);  ///< print prices
DB_LOGICAL(rr_afddet); ///< print the lines
DB_LOGICAL(rr_afdhf);  ///< print the title

DB_KEY(code, {rr_nr, rr_rnr});

} // namespace orbelin::f_rrpx
