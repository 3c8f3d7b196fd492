#pragma once

#include "platform/db/declare.h"

/// The stock movement log of both warehouses.
namespace orbelin::f_bvpx {

DB_TABLE(f_bvpx);
DB_DATE(bv_dat);           ///< date
DB_TEXT(bv_grc, 3);        ///< article group
DB_TEXT(bv_art, 25);       ///< article code
DB_TEXT(bv_oms, 42);       ///< description
DB_TEXT(bv_inf, 42);       ///< information, or the user
DB_NUMBER(bv_aant, 13, 3); ///< signed quantity
DB_TEXT(bv_ehc, 6);        ///< unit
DB_TEXT(bv_bew, 1);        ///< direction: "I" in, "O" out, "K" correction
DB_TEXT(bv_dok, 2);        ///< movement type
DB_TEXT(bv_nrd, 8);        ///< document number
DB_TEXT(bv_pj, 8);         ///< project
DB_NUMBER(bv_akp, 14, 4);  ///< purchase price per unit
DB_NUMBER(bv_vkp, 14, 4);  ///< selling price per unit
DB_TEXT(bv_munt, 6);       ///< currency of the supplier or customer
DB_TEXT(bv_lev, 6);        ///< supplier
DB_TEXT(bv_klt, 6);        ///< customer
DB_TEXT(bv_ploeg, 6);      ///< crew
DB_TEXT(bv_per, 6);        ///< employee

DB_TAG(artikel, {bv_grc, bv_art, bv_dat});
DB_TAG(datum, {bv_dat});
DB_TAG(dokdat, {bv_dok, bv_dat, bv_lev}); ///< the receipts of a period, by supplier

} // namespace orbelin::f_bvpx
