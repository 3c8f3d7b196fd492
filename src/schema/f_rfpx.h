#pragma once

#include "platform/db/declare.h"

/// Invoice and credit note sections. They stay when the document is booked, for its reprint.
namespace orbelin::f_rfpx {

DB_TABLE(f_rfpx);
DB_TEXT(rf_doc, 1);    ///< "F" invoice, "K" credit note
DB_TEXT(rf_nr, 8);     ///< document number
DB_TEXT(rf_rnr, 6);    ///< section code, in steps of 20
DB_TEXT(rf_oms, 60);   ///< title
DB_LOGICAL(rf_afdpr);  ///< print prices
DB_LOGICAL(rf_afddet); ///< print the lines
DB_LOGICAL(rf_afdhf);  ///< print the title

DB_KEY(code, {rf_doc, rf_nr, rf_rnr});

} // namespace orbelin::f_rfpx
