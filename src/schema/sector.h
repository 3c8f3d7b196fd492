#pragma once

#include "platform/db/declare.h"

/// Business sectors of customers.
namespace orbelin::sector {

DB_TABLE(sector, db::Deleted::Kept);
DB_TEXT(se_code, 6); ///< code
DB_TEXT(se_oms, 60); ///< description

DB_KEY(code, {se_code});
DB_TAG(oms, {upper(se_oms)});

} // namespace orbelin::sector
