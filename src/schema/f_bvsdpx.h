#pragma once

#include "platform/db/declare.h"

/// Purchase proposal lines.
namespace orbelin::f_bvsdpx {

DB_TABLE(f_bvsdpx);
DB_TEXT(vd_lev, 6);         ///< supplier
DB_TEXT(vd_det, 6);         ///< line code, in steps of 20
DB_TEXT(vd_grc, 3);         ///< article group
DB_TEXT(vd_art, 25);        ///< article code
DB_TEXT(vd_oms, 42);        ///< description
DB_NUMBER(vd_aant, 13, 3);  ///< quantity to order
DB_TEXT(vd_ref, 25);        ///< manufacturer's code
DB_NUMBER(vd_prijs, 14, 4); ///< gross price in the header's currency
DB_NUMBER(vd_kort, 5, 2);   ///< discount %
DB_TEXT(vd_ake, 6);         ///< purchase unit
DB_NUMBER(vd_akh, 13, 3);   ///< packing quantity; 0 is none

DB_KEY(code, {vd_lev, vd_det});
DB_TAG(lev, {vd_lev});
DB_TAG(art, {vd_lev, vd_grc, vd_art});

} // namespace orbelin::f_bvsdpx
