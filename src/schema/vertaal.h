#pragma once

#include "platform/db/declare.h"

/// The standard translations.
namespace orbelin::vertaal {

DB_TABLE(vertaal);
DB_TEXT(vt_taal, 1);      ///< language letter
DB_TEXT(vt_code, 200);    ///< key, in capitals
DB_TEXT(vt_oms, 200);     ///< translated text; empty while untranslated
DB_TEXT(vt_default, 200); ///< the text that the key stands for, as a help to the translator

DB_KEY(code, {vt_taal, vt_code});

} // namespace orbelin::vertaal
