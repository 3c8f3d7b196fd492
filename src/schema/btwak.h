#pragma once

#include "platform/db/declare.h"

/// Purchase VAT codes of the accounting, with their accounts.
namespace orbelin::btwak {

DB_TABLE(btwak);
DB_TEXT(btwa_cod, 3); ///< VAT code
DB_TEXT(btwa_rf1, 6); ///< first account for invoices
DB_TEXT(btwa_rf2, 6); ///< second account for invoices
DB_TEXT(btwa_rk1, 6); ///< first account for credit notes
DB_TEXT(btwa_rk2, 6); ///< second account for credit notes

DB_KEY(code, {btwa_cod});

} // namespace orbelin::btwak
