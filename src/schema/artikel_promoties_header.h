#pragma once

#include "platform/db/declare.h"

/// Periods of the article promotions that the list price honours.
namespace orbelin::artikel_promoties_header {

DB_TABLE(artikel_promoties_header);
DB_TEXT(ap_code, 6); ///< promotion code
DB_DATE(ap_van);     ///< first day
DB_DATE(ap_tot);     ///< last day

DB_KEY(code, {ap_code});

} // namespace orbelin::artikel_promoties_header
