#pragma once

#include "platform/db/declare.h"

/// Delivery routes.
namespace orbelin::rtpx {

DB_TABLE(rtpx, db::Deleted::Kept);
DB_TEXT(rt_code, 4); ///< code
DB_TEXT(rt_oms, 70); ///< description

DB_KEY(code, {rt_code});
DB_TAG(oms, {upper(rt_oms)});

} // namespace orbelin::rtpx
