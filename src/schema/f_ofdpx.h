#pragma once

#include "platform/db/declare.h"

/// Quote lines.
namespace orbelin::f_ofdpx {

DB_TABLE(f_ofdpx);
DB_TEXT(od_nr, 8);                ///< quote number
DB_TEXT(od_rnr, 6);               ///< section code
DB_TEXT(od_lnr, 6);               ///< line code, in steps of 20
DB_TEXT(od_key, 20);              ///< number + section + line as one text
DB_TEXT(od_grc, 3);               ///< article group; empty on a text line
DB_TEXT(od_art, 25);              ///< article code
DB_TEXT(od_oms, 200);             ///< description
DB_NUMBER(od_aant, 13, 3);        ///< quantity
DB_TEXT(od_vke, 6);               ///< sales unit
DB_NUMBER(od_vkp, 14, 4);         ///< unit price before discount, in the document's currency
DB_NUMBER(od_kort, 5, 2);         ///< discount %
DB_NUMBER(od_akp, 14, 4);         ///< purchase price, in the document's currency
DB_NUMBER(od_gak, 14, 4);         ///< weighted average purchase price, likewise
DB_TEXT(od_btw, 1);               ///< VAT code
DB_TEXT(od_imp, 6);               ///< sales account
DB_NUMBER(od_kom, 5, 2);          ///< commission %
DB_NUMBER(od_recupel, 14, 4);     ///< first levy per unit
DB_NUMBER(od_bijdrage2, 14, 4);   ///< second levy per unit
DB_NUMBER(od_bijdrage3, 14, 4);   ///< third levy per unit
DB_LOGICAL(od_promotie);          ///< the price is a promotion price
DB_LOGICAL(od_afddet);            ///< print the parts of a composite
DB_TEXT(od_promo, 6);             ///< promotion code
DB_NUMBER(od_progeenh, 7, 2);     ///< programming units per unit
DB_NUMBER(od_prog_tarief, 12, 2); ///< price of one programming unit
DB_NUMBER(od_systeem, 14, 4);     ///< net price that the price rules proposed
DB_TEXT(od_link, 20);             ///< composition link of the article

DB_KEY(ofdetcod, {od_nr, od_rnr, od_lnr});
DB_TAG(offerte, {od_nr, od_rnr, od_lnr});

} // namespace orbelin::f_ofdpx
