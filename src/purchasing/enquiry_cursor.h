#pragma once

#include "platform/db/declare.h"

/// The lines that the enquiry of purchase orders shows and prints, held in memory: no table of the database.
namespace orbelin::cbstcon {
DB_TABLE(cbstcon);
DB_TEXT(bh_nr, 8);          ///< order number
DB_TEXT(bh_levnaam, 30);    ///< the supplier's name
DB_TEXT(bh_pj, 8);          ///< project
DB_DATE(bh_datc);           ///< created on
DB_TEXT(bd_det, 6);         ///< line code
DB_TEXT(bd_grc, 3);         ///< article group
DB_TEXT(bd_art, 25);        ///< article code
DB_NUMBER(bd_prijs, 14, 4); ///< gross price
DB_NUMBER(bd_aant, 13, 3);  ///< ordered
DB_TEXT(bd_oms, 200);       ///< description
DB_NUMBER(bd_gelev, 13, 3); ///< received
DB_NUMBER(bd_saldo, 14, 3); ///< still to come: ordered less received, below 0 when more came
DB_NUMBER(ar_vor, 13, 3);   ///< stock in the first warehouse
DB_NUMBER(ar_vor2, 13, 3);  ///< stock in the second warehouse
DB_NUMBER(ar_ibo, 13, 3);   ///< reserved by customer orders
DB_NUMBER(ar_ilb, 13, 3);   ///< on order at suppliers
DB_TEXT(ar_fabcode, 25);    ///< manufacturer's code
DB_TEXT(lv_tel, 25);        ///< the supplier's telephone
DB_TEXT(lv_fax, 25);        ///< and fax
DB_TEXT(lv_cod, 6);         ///< supplier
} // namespace orbelin::cbstcon
