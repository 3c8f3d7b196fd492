#pragma once

#include "platform/db/declare.h"

/// Lines of the documents of series "TBH".
namespace orbelin::tb_detail {

DB_TABLE(tb_detail);
DB_TEXT(tbd_nr, 8); ///< document number

DB_TAG(code, {tbd_nr});

} // namespace orbelin::tb_detail
