#pragma once

#include "platform/db/declare.h"

/// Delivery note lines.
namespace orbelin::f_dlpx {

DB_TABLE(f_dlpx, db::Deleted::Kept);
DB_TEXT(dl_nrl, 8);               ///< note number
DB_TEXT(dl_rub, 6);               ///< section code
DB_TEXT(dl_det, 6);               ///< line code, in steps of 20
DB_TEXT(dl_key, 20);              ///< number + section + line as one text
DB_TEXT(dl_grc, 3);               ///< article group; empty on a text line
DB_TEXT(dl_art, 25);              ///< article code
DB_TEXT(dl_oms, 200);             ///< description
DB_NUMBER(dl_aant, 13, 3);        ///< quantity
DB_TEXT(dl_vke, 6);               ///< sales unit
DB_NUMBER(dl_vkp, 14, 4);         ///< unit price before discount, in the document's currency
DB_NUMBER(dl_kort, 5, 2);         ///< discount %
DB_NUMBER(dl_akp, 14, 4);         ///< purchase price, in the document's currency
DB_NUMBER(dl_gak, 14, 4);         ///< weighted average purchase price, likewise
DB_TEXT(dl_btw, 1);               ///< VAT code
DB_TEXT(dl_imp, 6);               ///< sales account
DB_NUMBER(dl_kom, 5, 2);          ///< commission %
DB_NUMBER(dl_recupel, 14, 4);     ///< first levy per unit
DB_NUMBER(dl_bijdrage2, 14, 4);   ///< second levy per unit
DB_NUMBER(dl_bijdrage3, 14, 4);   ///< third levy per unit
DB_LOGICAL(dl_promotie);          ///< the price is a promotion price
DB_LOGICAL(dl_afddet);            ///< print the parts of a composite
DB_TEXT(dl_promo, 6);             ///< promotion code
DB_NUMBER(dl_progeenh, 7, 2);     ///< programming units per unit
DB_NUMBER(dl_prog_tarief, 12, 2); ///< price of one programming unit
DB_TEXT(dl_link, 20);             ///< composition link of the article
DB_LOGICAL(dl_mag2);              ///< delivered from the second warehouse
DB_NUMBER(dl_verhmat, 5, 2);      ///< markup % on material
DB_NUMBER(dl_verhtoe, 5, 2);      ///< markup % on accessories
DB_NUMBER(dl_verhwer, 5, 2);      ///< markup % on labour
DB_TEXT(dl_magnr, 8);             ///< warehouse slip
DB_TEXT(dl_bonnr, 8);             ///< order that the line delivers
DB_TEXT(dl_bonrub, 6);            ///< its section
DB_TEXT(dl_bondet, 6);            ///< its line
DB_NUMBER(dl_backorder, 13, 3);   ///< balance of that line after this delivery
DB_LOGICAL(dl_uitgelev);          ///< taken over into an invoice

DB_KEY(code, {dl_nrl, dl_rub, dl_det});
DB_TAG(artikel, {dl_grc, dl_art});

} // namespace orbelin::f_dlpx
