#pragma once

#include "platform/db/declare.h"

/// Delivery note sections.
namespace orbelin::f_rlpx {

DB_TABLE(f_rlpx, db::Deleted::Kept);
DB_TEXT(rl_lnr, 8);    ///< note number
DB_TEXT(rl_rnr, 6);    ///< section code, in steps of 20
DB_TEXT(rl_oms, 60);   ///< title
DB_LOGICAL(rl_afdpr);  ///< print prices
DB_LOGICAL(rl_afddet); ///< print the lines
DB_LOGICAL(rl_afdhf);  ///< print the title

DB_KEY(code, {rl_lnr, rl_rnr});

} // namespace orbelin::f_rlpx
