#pragma once

#include "platform/db/declare.h"

/// The export fields of a letters form and the expression that gives each its value.
namespace orbelin::expvld {

DB_TABLE(expvld);
DB_TEXT(vl_form, 50);
DB_TEXT(vl_veld, 30);
DB_MEMO(vl_expr);

DB_KEY(code, {vl_form, vl_veld});

} // namespace orbelin::expvld
