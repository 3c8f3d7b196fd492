#pragma once

#include "platform/db/declare.h"

/// Transporters.
namespace orbelin::transp {

DB_TABLE(transp, db::Deleted::Kept);
DB_TEXT(tr_cod, 6);   ///< code
DB_TEXT(tr_naam, 30); ///< name

DB_KEY(code, {tr_cod});
DB_TAG(naam, {upper(tr_naam)});

} // namespace orbelin::transp
