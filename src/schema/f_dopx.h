#pragma once

#include "platform/db/declare.h"

/// Customer order lines. A line that is not closed reserves its balance in the article's ar_ibo.
namespace orbelin::f_dopx {

DB_TABLE(f_dopx);
DB_TEXT(do_nr, 8);                ///< order number
DB_TEXT(do_rnr, 6);               ///< section code
DB_TEXT(do_det, 6);               ///< line code, in steps of 20
DB_TEXT(do_key, 20);              ///< number + section + line as one text
DB_TEXT(do_klt, 6);               ///< customer
DB_TEXT(do_grc, 3);               ///< article group; empty on a text line
DB_TEXT(do_art, 25);              ///< article code
DB_TEXT(do_oms, 200);             ///< description
DB_NUMBER(do_aant, 13, 3);        ///< balance still to deliver
DB_TEXT(do_vke, 6);               ///< sales unit
DB_NUMBER(do_vkp, 14, 4);         ///< unit price before discount, in the document's currency
DB_NUMBER(do_kort, 5, 2);         ///< discount %
DB_NUMBER(do_akp, 14, 4);         ///< purchase price, in the document's currency
DB_NUMBER(do_gak, 14, 4);         ///< weighted average purchase price, likewise
DB_TEXT(do_btw, 1);               ///< VAT code
DB_TEXT(do_imp, 6);               ///< sales account
DB_NUMBER(do_kom, 5, 2);          ///< commission %
DB_NUMBER(do_recupel, 14, 4);     ///< first levy per unit
DB_NUMBER(do_bijdrage2, 14, 4);   ///< second levy per unit
DB_NUMBER(do_bijdrage3, 14, 4);   ///< third levy per unit
DB_LOGICAL(do_promotie);          ///< the price is a promotion price
DB_LOGICAL(do_afddet);            ///< print the parts of a composite
DB_TEXT(do_promo, 6);             ///< promotion code
DB_NUMBER(do_progeenh, 7, 2);     ///< programming units per unit
DB_NUMBER(do_prog_tarief, 12, 2); ///< price of one programming unit
DB_NUMBER(do_systeem, 14, 4);     ///< net price that the price rules proposed
DB_TEXT(do_oorspr, 3);            ///< origin
DB_LOGICAL(do_speciaal);          ///< the price comes from the customer's own rules
DB_NUMBER(do_punten, 10, 0);      ///< points of a supplier promotion
DB_TEXT(do_intrastat, 8);         ///< intrastat goods code

// Delivery
DB_NUMBER(do_gelev, 13, 3);    ///< delivered so far
DB_NUMBER(do_nulev, 13, 3);    ///< to deliver now
DB_NUMBER(do_leveren, 13, 3);  ///< on the slip, from the first warehouse
DB_NUMBER(do_leveren2, 13, 3); ///< on the slip, from the second warehouse
DB_TEXT(do_magnr, 8);          ///< warehouse slip the line is on
DB_LOGICAL(do_afboek);         ///< the balance is to be written off
DB_TEXT(do_afboekcode, 1);     ///< "J" once closed
DB_LOGICAL(do_temp);           ///< work mark of the balance list
DB_TEXT(do_magazijn, 20);      ///< location of the article
DB_NUMBER(do_levdd, 2, 0);     ///< expected delivery day
DB_NUMBER(do_levww, 2, 0);     ///< expected delivery week
DB_NUMBER(do_levjj, 4, 0);     ///< expected delivery year

// Cable reels
DB_LOGICAL(do_bobijn);        ///< a reel article
DB_TEXT(do_wijze, 1);         ///< "C" cut length, "B" on a reel
DB_TEXT(do_vanbob, 25);       ///< reel the cable is cut from
DB_TEXT(do_opbob, 25);        ///< reel it is delivered on
DB_TEXT(do_resbob, 25);       ///< reel on which the line holds a reservation
DB_NUMBER(do_resaant, 13, 3); ///< length of that reservation
DB_LOGICAL(do_bestellen);     ///< to be ordered from the supplier
DB_LOGICAL(do_besteld);       ///< taken into a purchase proposal

DB_KEY(code, {do_nr, do_rnr, do_det});
DB_TAG(artikel, {do_grc, do_art});
DB_TAG(magbon, {do_magnr, do_nr, do_rnr, do_det});
DB_TAG(klmagpl, {do_klt, do_nr, do_rnr, do_det});
DB_TAG(klant, {do_klt, do_nr, do_rnr, do_det}, do_afboekcode == "" && do_magnr == "");
DB_TAG(art, {do_art});
DB_TAG(oms, {upper(do_oms)});

} // namespace orbelin::f_dopx
