#pragma once

#include "platform/db/declare.h"

/// Fixed-asset cards, one per asset and book year.
namespace orbelin::afpx {

DB_TABLE(afpx, db::Deleted::Kept);
DB_TEXT(af_activa, 6);        ///< card number, series "AFS"
DB_NUMBER(af_bkj, 4, 0);      ///< book year of the card
DB_NUMBER(af_asjaar, 4, 0);   ///< book year of purchase
DB_TEXT(af_munt, 3);          ///< currency abbreviation
DB_TEXT(af_oms, 40);          ///< description
DB_DATE(af_dat);              ///< purchase date
DB_TEXT(af_faknr, 20);        ///< purchase invoice
DB_TEXT(af_lev, 6);           ///< supplier
DB_TEXT(af_reknr, 6);         ///< investment account
DB_TEXT(af_afrek, 6);         ///< depreciation account
DB_TEXT(af_kostrek, 6);       ///< cost account
DB_TEXT(af_methode, 1);       ///< "L" straight-line, "D" declining, "G" none
DB_NUMBER(af_rente, 5, 2);    ///< depreciation %
DB_NUMBER(af_aantjr, 2, 0);   ///< number of years
DB_NUMBER(af_aantmnd, 2, 0);  ///< months to depreciate in this book year
DB_NUMBER(af_beginaf, 14, 2); ///< depreciated before the card was entered
DB_NUMBER(af_aw, 14, 2);      ///< acquisition value
DB_NUMBER(af_rw, 14, 2);      ///< copy of the acquisition value
DB_NUMBER(af_stuks, 10, 2);   ///< pieces
DB_NUMBER(af_buiten, 10, 2);  ///< pieces out of use
DB_NUMBER(af_inbb, 14, 2);    ///< investment at the start of the year
DB_NUMBER(af_intoe, 14, 2);   ///< its increase
DB_NUMBER(af_inaf, 14, 2);    ///< its decrease
DB_NUMBER(af_ineb, 14, 2);    ///< investment at the end of the year
DB_NUMBER(af_afbb, 14, 2);    ///< depreciation at the start of the year
DB_NUMBER(af_aftoe, 14, 2);   ///< its increase
DB_NUMBER(af_afaf, 14, 2);    ///< its decrease
DB_NUMBER(af_afeb, 14, 2);    ///< depreciation at the end of the year
DB_NUMBER(af_afbaar, 14, 2);  ///< may be depreciated this year
DB_NUMBER(af_boekw, 14, 2);   ///< book value
DB_NUMBER(af_per, 2, 0);      ///< last period posted
DB_LOGICAL(af_manueel);       ///< posted only from the card itself

DB_KEY(code, {af_activa, af_bkj});

} // namespace orbelin::afpx
