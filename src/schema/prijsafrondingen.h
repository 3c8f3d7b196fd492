#pragma once

#include "platform/db/declare.h"

/// How a price is rounded, by its cents.
namespace orbelin::prijsafrondingen {

DB_TABLE(prijsafrondingen);
DB_NUMBER(prijs, 4, 2);     ///< 0.00 to 0.99
DB_NUMBER(afronding, 6, 2); ///< the rounding amount

DB_KEY(code, {prijs});

} // namespace orbelin::prijsafrondingen
