#pragma once

#include "platform/db/declare.h"

/// Headers of the documents of series "TBH": the numbers in use.
namespace orbelin::tb_hoofd {

DB_TABLE(tb_hoofd);
DB_TEXT(tbh_nr, 8); ///< number, series "TBH"

DB_KEY(code, {tbh_nr});

} // namespace orbelin::tb_hoofd
