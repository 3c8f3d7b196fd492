#pragma once

#include "platform/db/declare.h"

/// The trailers that a tractor pulls over the weighbridge, with their tags.
namespace orbelin::tarra_oplegger {

DB_TABLE(tarra_oplegger);
DB_TEXT(to_code, 15); ///< the trailer's code
DB_TEXT(to_tag, 30);  ///< its tag

DB_KEY(code, {to_code});
DB_TAG(tag, {to_tag});

} // namespace orbelin::tarra_oplegger
