#pragma once

#include "platform/db/declare.h"

/// Programming tariffs.
namespace orbelin::prog_tarieven {

DB_TABLE(prog_tarieven, db::Deleted::Kept);
DB_TEXT(pt_code, 6);         ///< tariff code
DB_TEXT(pt_oms, 40);         ///< description
DB_NUMBER(pt_tarief, 12, 2); ///< price of one programming unit

DB_KEY(code, {pt_code});
DB_TAG(oms, {upper(pt_oms)});

} // namespace orbelin::prog_tarieven
