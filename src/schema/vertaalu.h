#pragma once

#include "platform/db/declare.h"

/// The firm's own translations. They win over `vertaal` and outlive an update.
namespace orbelin::vertaalu {

DB_TABLE(vertaalu);
DB_TEXT(vt_taal, 1);   ///< language letter
DB_TEXT(vt_code, 200); ///< key, in capitals
DB_TEXT(vt_oms, 200);  ///< translated text

DB_KEY(code, {vt_taal, vt_code});

} // namespace orbelin::vertaalu
