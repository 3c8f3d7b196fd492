#pragma once

#include "platform/db/declare.h"

/// The modules that `permis` can switch off.
namespace orbelin::modules {

DB_TABLE(modules);
DB_TEXT(mod_code, 10);  ///< module code
DB_LOGICAL(mod_actief); ///< the module is on by default

DB_KEY(menu, {mod_code});

} // namespace orbelin::modules
