#pragma once

#include "platform/db/declare.h"

/// Experts, as the garage edition's projects name them.
namespace orbelin::f_expx {

DB_TABLE(f_expx);
DB_TEXT(ex_cod, 6);     ///< expert code
DB_TEXT(ex_nam, 50);    ///< name
DB_TEXT(ex_winform, 5); ///< the expert's number at the claims platform

DB_KEY(code, {ex_cod});
DB_TAG(winform, {ex_winform});

} // namespace orbelin::f_expx
