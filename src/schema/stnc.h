#pragma once

#include "platform/db/declare.h"

/// Intrastat goods codes.
namespace orbelin::stnc {

DB_TABLE(stnc, db::Deleted::Kept);
DB_TEXT(st_code, 8);   ///< goods code
DB_TEXT(st_groep, 16); ///< group
DB_TEXT(st_oms, 36);   ///< description
DB_TEXT(st_eenh, 10);  ///< supplementary unit, in which the declaration also wants a quantity

DB_KEY(stnc_i1, {st_code});
DB_TAG(stnc_i2, {upper(st_groep)});

} // namespace orbelin::stnc
