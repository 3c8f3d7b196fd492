#pragma once

#include "platform/db/declare.h"

/// Points of supplier promotions earned by order lines, kept when their orders are purged.
namespace orbelin::promstat {

DB_TABLE(promstat);
DB_TEXT(pt_code, 6);         ///< promotion code
DB_TEXT(pt_klant, 6);        ///< customer
DB_TEXT(pt_grc, 3);          ///< article group
DB_TEXT(pt_art, 25);         ///< article code
DB_TEXT(pt_oms, 200);        ///< line text
DB_TEXT(pt_order, 8);        ///< order number
DB_DATE(pt_dat);             ///< order date
DB_NUMBER(pt_aant, 13, 3);   ///< ordered quantity
DB_NUMBER(pt_punten, 10, 0); ///< points

DB_TAG(code, {pt_code, pt_klant});
DB_TAG(klant, {pt_klant});

} // namespace orbelin::promstat
