#pragma once

#include "platform/db/declare.h"

/// The vehicles that cross the weighbridge, with the tag that a tag reader sees on them.
namespace orbelin::tarra {

DB_TABLE(tarra);
DB_TEXT(tar_nrplaat, 15); ///< number plate
DB_TEXT(tar_type, 1);     ///< "T" tractor, "V" lorry
DB_TEXT(tar_tag, 30);     ///< the vehicle's tag

DB_KEY(code, {tar_nrplaat});
DB_TAG(tag, {tar_tag});

} // namespace orbelin::tarra
