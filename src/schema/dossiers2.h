#pragma once

#include "platform/db/declare.h"

/// The second table of a claims dossier, under the same code.
namespace orbelin::dossiers2 {

DB_TABLE(dossiers2);
DB_TEXT(ds_code, 6);
DB_TEXT(ds_utaal, 1); ///< the dossier's language: "N", "F", "E", "D" or empty

DB_KEY(code, {ds_code});

} // namespace orbelin::dossiers2
