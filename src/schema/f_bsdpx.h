#pragma once

#include "platform/db/declare.h"

/// Purchase order lines. A line that is not closed counts bd_aant - bd_gelev in the article's ar_ilb.
namespace orbelin::f_bsdpx {

DB_TABLE(f_bsdpx);
DB_TEXT(bd_nr, 8);          ///< order number
DB_TEXT(bd_det, 6);         ///< line code, in steps of 20
DB_TEXT(bd_lev, 6);         ///< supplier
DB_TEXT(bd_grc, 3);         ///< article group
DB_TEXT(bd_art, 25);        ///< article code; empty on a free line
DB_TEXT(bd_oms, 200);       ///< description
DB_TEXT(bd_ref, 25);        ///< the supplier's reference
DB_NUMBER(bd_aant, 13, 3);  ///< quantity ordered
DB_TEXT(bd_ake, 6);         ///< purchase unit
DB_NUMBER(bd_akh, 13, 3);   ///< packing quantity
DB_NUMBER(bd_prijs, 14, 4); ///< gross price in the order's currency
DB_NUMBER(bd_kort, 5, 2);   ///< discount %
DB_NUMBER(bd_ntp, 15, 5);   ///< net price
DB_NUMBER(bd_gevdd, 2, 0);  ///< desired delivery day
DB_NUMBER(bd_gevww, 2, 0);  ///< desired delivery month
DB_NUMBER(bd_gevjj, 4, 0);  ///< desired delivery year

// Receipt
DB_LOGICAL(bd_updprijs);    ///< a receipt updates the article's average price
DB_NUMBER(bd_gelev, 13, 3); ///< received so far
DB_LOGICAL(bd_annul);       ///< closed
DB_NUMBER(bd_temp, 13, 3);  ///< to book into the first warehouse
DB_NUMBER(bd_temp2, 13, 3); ///< to book into the second warehouse
DB_LOGICAL(bd_afboek);      ///< cancel the rest with this receipt

// Follow-up, cleared on a copy
DB_TEXT(bd_facstat, 1);          ///< "F" once invoiced
DB_NUMBER(bd_afgeroepen, 13, 3); ///< called off
DB_NUMBER(bd_gefact, 13, 3);     ///< invoiced
DB_NUMBER(bd_nufact, 13, 3);     ///< invoiced now
DB_NUMBER(bd_geannul, 13, 3);    ///< cancelled
DB_NUMBER(bd_nugelev, 13, 3);    ///< received now
DB_NUMBER(bd_factprijs, 14, 4);  ///< invoiced price
DB_DATE(bd_datlev);              ///< delivery date
DB_DATE(bd_datfact);             ///< invoice date
DB_TEXT(bd_faktnr, 20);          ///< the supplier's invoice number
DB_TEXT(bd_intern, 8);           ///< internal reference
DB_TEXT(bd_intdet, 6);           ///< its line
DB_LOGICAL(bd_afb);              ///< written off

DB_KEY(bstnr, {bd_nr, bd_det});
DB_TAG(artikel, {bd_grc, bd_art});

} // namespace orbelin::f_bsdpx
