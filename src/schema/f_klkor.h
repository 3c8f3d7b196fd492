#pragma once

#include "platform/db/declare.h"

/// A customer's discount per article group.
namespace orbelin::f_klkor {

DB_TABLE(f_klkor);
DB_TEXT(kk_klt, 6);        ///< customer
DB_TEXT(kk_grc, 3);        ///< article group
DB_NUMBER(kk_kort, 5, 2);  ///< discount %
DB_NUMBER(kk_kort2, 5, 2); ///< discount % for articles with ar_groepskorting2

DB_KEY(groep, {kk_klt, kk_grc});

} // namespace orbelin::f_klkor
