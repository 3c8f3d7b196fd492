#pragma once

#include "platform/db/declare.h"

/// Kinds of hours.
namespace orbelin::f_werk {

DB_TABLE(f_werk, db::Deleted::Kept);
DB_TEXT(wt_cod, 6);       ///< code
DB_TEXT(wt_oms, 30);      ///< description
DB_NUMBER(wt_type, 1, 0); ///< 1 worked, 2 paid but not worked, 3 unpaid

DB_KEY(code, {wt_cod});

} // namespace orbelin::f_werk
