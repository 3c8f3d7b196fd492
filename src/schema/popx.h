#pragma once

#include "platform/db/declare.h"

/// Postcodes. A postcode has a row for each of its municipalities.
namespace orbelin::popx {

DB_TABLE(popx);
DB_TEXT(po_num, 5);   ///< postcode
DB_TEXT(po_nam, 30);  ///< municipality, in capitals
DB_TEXT(po_namf, 30); ///< municipality in French
DB_TEXT(po_name, 30); ///< municipality in English

DB_TAG(pocod, {po_num});
DB_TAG(ponr, {po_num});
DB_TAG(pogem, {upper(po_nam)});

} // namespace orbelin::popx
