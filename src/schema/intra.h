#pragma once

#include "platform/db/declare.h"

/// Intrastat lines of invoices.
namespace orbelin::intra {

DB_TABLE(intra);
DB_NUMBER(in_boek, 4, 0);  ///< book year
DB_TEXT(in_dagb, 3);       ///< journal
DB_NUMBER(in_fact, 8, 0);  ///< invoice number
DB_TEXT(in_lnr, 6);        ///< line code
DB_NUMBER(in_per, 2, 0);   ///< period
DB_DATE(in_dat);           ///< invoice date
DB_TEXT(in_dok, 1);        ///< "F" invoice, else credit note
DB_TEXT(in_typ, 1);        ///< flow: "A" arrival, "V" dispatch
DB_TEXT(in_aard, 1);       ///< nature of the transaction
DB_TEXT(in_code, 8);       ///< goods code
DB_TEXT(in_herk, 2);       ///< country
DB_TEXT(in_verv, 1);       ///< transport mode
DB_NUMBER(in_nett, 8, 0);  ///< net mass in kg
DB_NUMBER(in_eenh, 10, 2); ///< supplementary units
DB_NUMBER(in_fakw, 11, 0); ///< invoice value

DB_TAG(code, {in_boek, in_dagb, in_fact, in_lnr});

} // namespace orbelin::intra
