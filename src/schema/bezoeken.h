#pragma once

#include "platform/db/declare.h"

/// Visits to customers.
namespace orbelin::bezoeken {

DB_TABLE(bezoeken);
DB_TEXT(bz_klant, 6); ///< customer (`kl_cod`)
DB_TEXT(bz_det, 6);   ///< line code within the customer
DB_DATE(bz_datum);    ///< date
DB_TEXT(bz_van, 5);   ///< start, "HH:MM"
DB_TEXT(bz_tot, 5);   ///< end, "HH:MM"
DB_TEXT(bz_agent, 6); ///< agent (`ag_cod`)
DB_MEMO(bz_info);     ///< remark

DB_KEY(code, {bz_klant, bz_det});

} // namespace orbelin::bezoeken
