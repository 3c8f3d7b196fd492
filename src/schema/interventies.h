#pragma once

#include "platform/db/declare.h"

/// Intervention sheets: the numbers in use.
namespace orbelin::interventies {

DB_TABLE(interventies);
DB_TEXT(iv_nr, 8); ///< number, series "IVF"

DB_KEY(code, {iv_nr});

} // namespace orbelin::interventies
