#pragma once

#include "platform/db/declare.h"

/// Quote sections.
namespace orbelin::f_ofrpx {

DB_TABLE(f_ofrpx);
DB_TEXT(or_nr, 8);      ///< quote number
DB_TEXT(or_rnr, 6);     ///< section code, in steps of 20
DB_TEXT(or_oms, 60);    ///< title
DB_LOGICAL(or_afdpr);   ///< print prices
DB_LOGICAL(or_afddet);  ///< print the lines
DB_LOGICAL(or_afdhf);   ///< print the title
DB_LOGICAL(or_afdtot);  ///< print a total line
DB_TEXT(or_omstot, 60); ///< text of that line

DB_KEY(ofrcod, {or_nr, or_rnr});

} // namespace orbelin::f_ofrpx
