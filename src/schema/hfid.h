#pragma once

#include "platform/db/declare.h"

/// The financial journal: one row per payment booking.
namespace orbelin::hfid {

DB_TABLE(hfid);
DB_NUMBER(hfi_bkj, 4, 0);     ///< book year
DB_TEXT(hfi_afk, 3);          ///< journal
DB_TEXT(hfi_nr, 6);           ///< booking number
DB_NUMBER(hfi_per, 2, 0);     ///< period
DB_DATE(hfi_datum);           ///< date
DB_NUMBER(hfi_begsal, 14, 2); ///< balance of the journal before the booking
DB_NUMBER(hfi_einsal, 14, 2); ///< balance after it

DB_KEY(code, {hfi_bkj, hfi_afk, hfi_nr});

} // namespace orbelin::hfid
