#pragma once

#include "platform/db/declare.h"

/// Inventory lines, each with two sets of quantity and price.
namespace orbelin::f_ivdpx {

DB_TABLE(f_ivdpx);
DB_TEXT(ivd_link, 10);       ///< inventory
DB_TEXT(ivd_grc, 3);         ///< article group
DB_TEXT(ivd_art, 25);        ///< article code
DB_TEXT(ivd_oms, 42);        ///< description
DB_TEXT(ivd_mer, 20);        ///< brand
DB_NUMBER(ivd_aant, 13, 3);  ///< set B: counted quantity
DB_NUMBER(ivd_akp, 14, 4);   ///< set B: purchase price
DB_NUMBER(ivd_waant, 13, 3); ///< set W: quantity
DB_NUMBER(ivd_wakp, 14, 4);  ///< set W: purchase price

// A line without article may come back in the same inventory.
DB_UNIQUE(link, {ivd_link, ivd_grc, ivd_art}, ivd_art != "");
DB_TAG(code, {ivd_link, ivd_grc, ivd_art});
DB_TAG(oms, {ivd_link, upper(ivd_oms)});

} // namespace orbelin::f_ivdpx
