#pragma once

#include "platform/db/declare.h"

/// The document languages. With rows, it replaces the four built-in languages.
namespace orbelin::taal {

DB_TABLE(taal, db::Deleted::Kept);
DB_TEXT(tl_cod, 6);  ///< code
DB_TEXT(tl_oms, 30); ///< name of the language
DB_TEXT(tl_taal, 1); ///< language letter

DB_KEY(code, {tl_cod});

} // namespace orbelin::taal
