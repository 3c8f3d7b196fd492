#pragma once

#include "platform/db/declare.h"

/// Payment terms.
namespace orbelin::bwpx {

DB_TABLE(bwpx, db::Deleted::Kept);
DB_TEXT(bw_cod, 6);            ///< code
DB_TEXT(bw_oms, 50);           ///< description in Dutch; "REMBOURS" in it marks cash on delivery
DB_TEXT(bw_omsf, 50);          ///< description in French
DB_TEXT(bw_omse, 50);          ///< description in English
DB_TEXT(bw_omsd, 50);          ///< description in German
DB_TEXT(bw_periode, 1);        ///< "N" counts from the document date, "E" from the end of its month
DB_NUMBER(bw_dagen, 3, 0);     ///< number of days
DB_NUMBER(bw_rvn1, 3, 0);      ///< fixed due day of the month; 0 for none
DB_TEXT(bw_oud, 3);            ///< code in the older accounting export
DB_LOGICAL(bw_niet_op_rappel); ///< paid on the firm's own initiative, so never reminded

DB_KEY(bwcod, {bw_cod});
DB_TAG(bvw, {bw_cod});
DB_TAG(bwoms, {upper(bw_oms)});

} // namespace orbelin::bwpx
