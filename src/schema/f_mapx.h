#pragma once

#include "platform/db/declare.h"

/// Material groups of articles.
namespace orbelin::f_mapx {

DB_TABLE(f_mapx);
DB_TEXT(ma_cod, 6);  ///< material code
DB_TEXT(ma_oms, 30); ///< description

DB_KEY(matcod, {ma_cod});

} // namespace orbelin::f_mapx
