#pragma once

#include "platform/db/declare.h"

/// Journals of the accounting.
namespace orbelin::dbpx {

DB_TABLE(dbpx);
DB_TEXT(db_typ, 1);       ///< "V" sales, "A" purchases, "F" financial
DB_TEXT(db_afk, 3);       ///< journal code
DB_NUMBER(db_lnr, 6, 0);  ///< last booking number
DB_NUMBER(db_sal, 14, 2); ///< running balance
DB_TEXT(db_mnt, 6);       ///< currency
DB_TEXT(db_ark, 6);       ///< the journal's general account
DB_TEXT(db_ko6, 6);       ///< account of discounts given
DB_TEXT(db_ko7, 6);       ///< account of discounts received
DB_TEXT(db_om6, 6);       ///< account of exchange losses
DB_TEXT(db_om7, 6);       ///< account of exchange gains
DB_TEXT(db_bko, 6);       ///< account of bank charges
DB_TEXT(db_bet6, 6);      ///< account of payment differences lost
DB_TEXT(db_bet7, 6);      ///< account of payment differences gained

DB_KEY(code, {db_typ, db_afk});

} // namespace orbelin::dbpx
