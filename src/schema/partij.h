#pragma once

#include "platform/db/declare.h"

/// Batches of goods.
namespace orbelin::partij {

DB_TABLE(partij);
DB_TEXT(pa_partnr, 20); ///< batch number
DB_TEXT(pa_bermeth, 2); ///< price method

DB_KEY(partnr, {pa_partnr});

} // namespace orbelin::partij
