#pragma once

#include "platform/db/declare.h"

/// The fields of an export definition, in their order.
namespace orbelin::expdfd {

DB_TABLE(expdfd);
DB_TEXT(edd_code, 10);
DB_TEXT(edd_veld, 30);

DB_TAG(code, {edd_code});

} // namespace orbelin::expdfd
