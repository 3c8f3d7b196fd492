#pragma once

#include "platform/db/declare.h"

/// Lines of the documents of kind "T".
namespace orbelin::f_dkpx {

DB_TABLE(f_dkpx);
DB_TEXT(dk_nr, 8); ///< document number

DB_TAG(code, {dk_nr});

} // namespace orbelin::f_dkpx
