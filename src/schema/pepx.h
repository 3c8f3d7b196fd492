#pragma once

#include "platform/db/declare.h"

/// The periods of the book years.
namespace orbelin::pepx {

DB_TABLE(pepx);
DB_NUMBER(pe_bkj, 4, 0); ///< book year
DB_NUMBER(pe_per, 2, 0); ///< period number
DB_DATE(pe_bda);         ///< first day
DB_DATE(pe_eda);         ///< last day
DB_LOGICAL(pe_act);      ///< open for bookings
DB_LOGICAL(pe_euro);     ///< the book year is kept in euro

DB_KEY(code, {pe_bkj, pe_per});

} // namespace orbelin::pepx
