#pragma once

#include "platform/db/declare.h"

/// Insurers, as the garage edition's projects name them.
namespace orbelin::f_vzpx {

DB_TABLE(f_vzpx);
DB_TEXT(vz_cod, 6);     ///< insurer code
DB_TEXT(vz_nam, 50);    ///< name
DB_TEXT(vz_winform, 4); ///< the insurer's number at the claims platform

DB_KEY(code, {vz_cod});
DB_TAG(winform, {vz_winform});

} // namespace orbelin::f_vzpx
