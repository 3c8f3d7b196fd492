#pragma once

#include "platform/db/declare.h"

/// The sales journal: one row per booked document.
namespace orbelin::hvkd {

DB_TABLE(hvkd);
DB_NUMBER(hv_bkj, 4, 0);     ///< book year
DB_TEXT(hv_afk, 3);          ///< journal
DB_TEXT(hv_nr, 6);           ///< booking number
DB_NUMBER(hv_per, 2, 0);     ///< period
DB_TEXT(hv_klt, 6);          ///< customer
DB_TEXT(hv_naam, 30);        ///< customer name
DB_DATE(hv_datum);           ///< document date
DB_DATE(hv_vvdat);           ///< due date
DB_TEXT(hv_munt, 6);         ///< currency
DB_NUMBER(hv_totaal, 14, 2); ///< total including VAT; negative for a credit note
DB_NUMBER(hv_fakw, 14, 2);   ///< invoice value of an imported document
DB_TEXT(hv_ref, 38);         ///< the customer's reference

DB_KEY(code, {hv_bkj, hv_afk, hv_nr});

} // namespace orbelin::hvkd
