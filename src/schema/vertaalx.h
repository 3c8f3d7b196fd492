#pragma once

#include "platform/db/declare.h"

/// Texts that were met without a translation.
namespace orbelin::vertaalx {

DB_TABLE(vertaalx);
DB_TEXT(vt_taal, 1);      ///< language letter
DB_TEXT(vt_code, 200);    ///< key, in capitals
DB_TEXT(vt_oms, 200);     ///< translated text; always empty
DB_TEXT(vt_default, 200); ///< the text that the key stands for

DB_KEY(code, {vt_taal, vt_code});

} // namespace orbelin::vertaalx
