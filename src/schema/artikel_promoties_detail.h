#pragma once

#include "platform/db/declare.h"

/// Selling prices of the article promotions.
namespace orbelin::artikel_promoties_detail {

DB_TABLE(artikel_promoties_detail);
DB_TEXT(apd_code, 6);      ///< promotion code
DB_TEXT(apd_grc, 3);       ///< article group
DB_TEXT(apd_art, 25);      ///< article code
DB_NUMBER(apd_vkp, 14, 4); ///< promotion price

DB_KEY(code, {apd_code, apd_grc, apd_art});
DB_TAG(artikel, {apd_grc, apd_art});

} // namespace orbelin::artikel_promoties_detail
