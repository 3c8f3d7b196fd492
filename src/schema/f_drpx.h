#pragma once

#include "platform/db/declare.h"

/// Return slip lines. They stay when their slip is credited.
namespace orbelin::f_drpx {

DB_TABLE(f_drpx);
DB_TEXT(dr_nr, 8);              ///< slip number
DB_TEXT(dr_rub, 6);             ///< section code
DB_TEXT(dr_det, 6);             ///< line code, in steps of 20
DB_TEXT(dr_key, 20);            ///< number + section + line as one text
DB_TEXT(dr_grc, 3);             ///< article group; empty on a text line
DB_TEXT(dr_art, 25);            ///< article code
DB_TEXT(dr_oms, 200);           ///< description
DB_NUMBER(dr_aant, 13, 3);      ///< quantity
DB_TEXT(dr_vke, 6);             ///< sales unit
DB_NUMBER(dr_vkp, 14, 4);       ///< unit price before discount, in the document's currency
DB_NUMBER(dr_kort, 5, 2);       ///< discount %
DB_NUMBER(dr_akp, 14, 4);       ///< purchase price, in the document's currency
DB_NUMBER(dr_gak, 14, 4);       ///< weighted average purchase price, likewise
DB_TEXT(dr_btw, 1);             ///< VAT code
DB_TEXT(dr_imp, 6);             ///< sales account
DB_NUMBER(dr_kom, 5, 2);        ///< commission %
DB_NUMBER(dr_recupel, 14, 4);   ///< first levy per unit
DB_NUMBER(dr_bijdrage2, 14, 4); ///< second levy per unit
DB_NUMBER(dr_bijdrage3, 14, 4); ///< third levy per unit
DB_LOGICAL(dr_promotie);        ///< the price is a promotion price
DB_LOGICAL(dr_afddet);          ///< print the parts of a composite
DB_TEXT(dr_link, 20);           ///< composition link of the article
DB_NUMBER(dr_backorder, 13, 3); ///< back order, for the print
DB_LOGICAL(dr_uitgele);         ///< taken over into a credit note
DB_NUMBER(dr_agl, 13, 3);       ///< quantity already taken over
DB_TEXT(dr_bonnr, 8);           ///< source document
DB_TEXT(dr_bonrub, 6);          ///< its section
DB_TEXT(dr_bondet, 6);          ///< its line

DB_KEY(code, {dr_nr, dr_rub, dr_det});
DB_TAG(rubriek, {dr_nr, dr_rub, dr_det});

} // namespace orbelin::f_drpx
