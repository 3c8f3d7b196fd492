#pragma once

#include "platform/db/declare.h"

/// Descriptions of the VAT codes.
namespace orbelin::btwcodes {

DB_TABLE(btwcodes);
DB_TEXT(btw_code, 1);  ///< VAT code
DB_TEXT(btw_omsn, 40); ///< Dutch description
DB_TEXT(btw_omsf, 40); ///< French description
DB_TEXT(btw_omse, 40); ///< English description
DB_TEXT(btw_omsd, 40); ///< German description
DB_LOGICAL(btw_sel);   ///< offered in lists

DB_KEY(code, {btw_code});

} // namespace orbelin::btwcodes
