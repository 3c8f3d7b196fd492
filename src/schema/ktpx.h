#pragma once

#include "platform/db/declare.h"

/// Customer types and their subtypes.
namespace orbelin::ktpx {

DB_TABLE(ktpx, db::Deleted::Kept);
DB_TEXT(kt_cod, 6);  ///< code
DB_TEXT(kt_oms, 30); ///< description
DB_TEXT(kt_oud, 3);  ///< code in the older accounting export
DB_TEXT(kt_rvc1, 6); ///< parent type; empty for a main type

DB_KEY(ktcod, {kt_cod});

} // namespace orbelin::ktpx
