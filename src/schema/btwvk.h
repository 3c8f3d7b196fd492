#pragma once

#include "platform/db/declare.h"

/// Sales VAT codes of the accounting, with their accounts.
namespace orbelin::btwvk {

DB_TABLE(btwvk);
DB_TEXT(btwv_cod, 3); ///< VAT code
DB_TEXT(btwv_rf1, 6); ///< first account for invoices
DB_TEXT(btwv_rf2, 6); ///< second account for invoices
DB_TEXT(btwv_rk1, 6); ///< first account for credit notes
DB_TEXT(btwv_rk2, 6); ///< second account for credit notes

DB_KEY(code, {btwv_cod});

} // namespace orbelin::btwvk
