#pragma once

#include "platform/db/declare.h"

/// Order origins: how an order came in.
namespace orbelin::oorspr {

DB_TABLE(oorspr, db::Deleted::Kept);
DB_TEXT(or_cod, 3);  ///< code
DB_TEXT(or_oms, 30); ///< description
DB_LOGICAL(or_port); ///< postage may be charged
DB_LOGICAL(or_sel);  ///< selected for the origin statistics

DB_KEY(code, {or_cod});
DB_TAG(oms, {upper(or_oms)});

} // namespace orbelin::oorspr
