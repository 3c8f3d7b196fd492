#pragma once

#include "platform/db/declare.h"

/// The chart of accounts.
namespace orbelin::rkpx {

DB_TABLE(rkpx, db::Deleted::Kept);
DB_TEXT(rk_cod, 6);         ///< account number
DB_TEXT(rk_oms, 40);        ///< name in Dutch
DB_TEXT(rk_omf, 40);        ///< name in French
DB_TEXT(rk_fis, 1);         ///< fiscal class: "A" asset, "P" liability, "K" cost, "O" revenue
DB_TEXT(rk_btwinfo, 1);     ///< VAT class of purchases: "H" goods, "D" services, "I" investments, "B" none
DB_TEXT(rk_btw_verkoop, 6); ///< VAT code of sales (a key of `btwvk`)
DB_LOGICAL(rk_rvl1);        ///< printed centralised
DB_LOGICAL(rk_rvl2);        ///< out of use
DB_LOGICAL(rk_rvl3);        ///< booked with quantities
DB_NUMBER(rk_rvn1, 1, 0);   ///< 1 when the account goes to the spreadsheet
DB_TEXT(rk_kop, 1);         ///< heading mark of the bookkeeping; "N" on a new account
DB_TEXT(rk_cen, 1);         ///< collective-account mark of the bookkeeping; "N" on a new account
DB_TEXT(rk_rvc1, 1);        ///< kind of payment on the fee statement 281.50
DB_TEXT(rk_rvc8, 50);       ///< benefits in kind on that statement
DB_TEXT(rk_rvc2, 6);        ///< depreciation account
DB_TEXT(rk_rvc3, 6);        ///< cost account

DB_KEY(code, {rk_cod});
DB_TAG(oms, {upper(rk_oms)});

} // namespace orbelin::rkpx
