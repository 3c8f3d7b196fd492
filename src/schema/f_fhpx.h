#pragma once

#include "platform/db/declare.h"

/// Invoice history lines. Programming is a row of its own under the next line code, which a neighbouring line may hold
/// too: hence no unique key.
namespace orbelin::f_fhpx {

DB_TABLE(f_fhpx);
DB_TEXT(fh_dok, 1);             ///< "F" invoice, "K" credit note, whose quantities count negative
DB_TEXT(fh_nrf, 8);             ///< document number
DB_TEXT(fh_rnr, 6);             ///< section code
DB_TEXT(fh_det, 6);             ///< line code
DB_TEXT(fh_klt, 6);             ///< customer
DB_DATE(fh_dat);                ///< document date
DB_TEXT(fh_gro, 3);             ///< article group
DB_TEXT(fh_art, 25);            ///< article code
DB_TEXT(fh_oms, 200);           ///< description
DB_NUMBER(fh_aan, 13, 3);       ///< quantity
DB_TEXT(fh_ehc, 6);             ///< sales unit
DB_NUMBER(fh_evv, 14, 4);       ///< unit price in the document's currency
DB_NUMBER(fh_bedbf, 14, 4);     ///< unit price in the standard currency
DB_NUMBER(fh_akp, 14, 4);       ///< purchase price in the standard currency
DB_NUMBER(fh_kor, 5, 2);        ///< line discount %
DB_NUMBER(fh_glkort, 5, 2);     ///< global discount %
DB_NUMBER(fh_prkk, 5, 2);       ///< cash discount %
DB_TEXT(fh_mnt, 6);             ///< currency
DB_NUMBER(fh_omr, 15, 7);       ///< exchange coefficient
DB_LOGICAL(fh_euro);            ///< the standard currency was the euro
DB_TEXT(fh_agent, 6);           ///< agent
DB_NUMBER(fh_agcom, 5, 2);      ///< commission %
DB_TEXT(fh_btw, 1);             ///< VAT code
DB_LOGICAL(fh_afddet);          ///< print the parts of a composite
DB_LOGICAL(fh_promotie);        ///< sold at a promotion price
DB_TEXT(fh_promo, 6);           ///< promotion code
DB_TEXT(fh_oorspr, 3);          ///< origin
DB_NUMBER(fh_recupel, 14, 4);   ///< first levy per unit
DB_NUMBER(fh_bijdrage2, 14, 4); ///< second levy per unit
DB_NUMBER(fh_bijdrage3, 14, 4); ///< third levy per unit
DB_DATE(fh_artschrap);          ///< date on which the article was removed

DB_TAG(code, {fh_dok, fh_nrf, fh_rnr, fh_det});
DB_TAG(datum, {fh_dat});
DB_TAG(artikel, {fh_gro, fh_art, fh_dat});
DB_TAG(klant, {fh_klt, fh_dat});
DB_TAG(klt, {fh_klt, fh_dat});

} // namespace orbelin::f_fhpx
