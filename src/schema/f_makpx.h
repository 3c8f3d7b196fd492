#pragma once

#include "platform/db/declare.h"

/// Insurance brokers, as the garage edition's projects name them; the claims exchange adds those it does not know.
namespace orbelin::f_makpx {

DB_TABLE(f_makpx);
DB_TEXT(ma_cod, 6);       ///< broker code, six digits
DB_TEXT(ma_nam, 50);      ///< name
DB_TEXT(ma_tel, 25);      ///< telephone
DB_TEXT(ma_nrwinform, 5); ///< the broker's number at the claims platform

DB_KEY(code, {ma_cod});
DB_TAG(winform, {ma_nrwinform});

} // namespace orbelin::f_makpx
