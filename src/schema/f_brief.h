#pragma once

#include "platform/db/declare.h"

/// Standard letters. "000020" opens every new quote and "000040" closes it. A letter in another language carries the
/// description of the letter that it translates.
namespace orbelin::f_brief {

DB_TABLE(f_brief);
DB_TEXT(br_cod, 6);  ///< letter code, in steps of 20
DB_TEXT(br_oms, 40); ///< description
DB_MEMO(br_brief);   ///< the text
DB_TEXT(br_taal, 1); ///< language: "N", "F", "E" or "D"; empty for the firm's own

DB_KEY(brcod, {br_cod});

} // namespace orbelin::f_brief
