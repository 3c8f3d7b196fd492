#pragma once

#include "platform/db/declare.h"

/// Standard letters. "000020" opens every new quote and "000040" closes it.
namespace orbelin::f_brief {

DB_TABLE(f_brief);
DB_TEXT(br_cod, 6);  ///< letter code, in steps of 20
DB_TEXT(br_oms, 40); ///< description
DB_MEMO(br_brief);   ///< the text

DB_KEY(brcod, {br_cod});

} // namespace orbelin::f_brief
