#pragma once

#include "platform/db/declare.h"

/// Module rights per user. A module without a row is granted.
namespace orbelin::permis {

DB_TABLE(permis);
DB_TEXT(per_code, 10);  ///< module code
DB_TEXT(per_user, 3);   ///< user code (`us_init`)
DB_LOGICAL(per_actief); ///< the user has the module
DB_LOGICAL(per_edit);   ///< the user may edit within the module

DB_KEY(code, {per_code, per_user});

} // namespace orbelin::permis
