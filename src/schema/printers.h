#pragma once

#include "platform/db/declare.h"

/// The ticket printers of the weighbridge.
namespace orbelin::printers {

DB_TABLE(printers);
DB_TEXT(prt_code, 10);        ///< the printer code that a ticket names
DB_NUMBER(prt_timeout, 4, 0); ///< seconds to wait between two copies; 0 for none

DB_KEY(code, {prt_code});

} // namespace orbelin::printers
