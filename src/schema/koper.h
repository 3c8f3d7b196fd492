#pragma once

#include "platform/db/declare.h"

/// Copper groups of cables.
namespace orbelin::koper {

DB_TABLE(koper, db::Deleted::Kept);
DB_TEXT(kp_groep, 1);     ///< group code
DB_NUMBER(kp_coef, 6, 2); ///< copper coefficient

DB_KEY(code, {kp_groep});

} // namespace orbelin::koper
