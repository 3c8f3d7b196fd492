#pragma once

#include "platform/db/declare.h"

/// Exchange rates. A rate holds from its date until the currency's next one.
namespace orbelin::koersen {

DB_TABLE(koersen);
DB_TEXT(ks_munt, 6);        ///< currency (`mt_cod`)
DB_DATE(ks_dat);            ///< first day on which the rate holds
DB_NUMBER(ks_coef, 15, 7);  ///< Belgian francs for one unit
DB_NUMBER(ks_coef2, 15, 7); ///< units for one euro

DB_TAG(mntdat, {ks_munt, ks_dat});

} // namespace orbelin::koersen
