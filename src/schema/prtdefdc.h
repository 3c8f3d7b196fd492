#pragma once

#include "platform/db/declare.h"

/// Print flows: the paper types on which a kind of document is printed in turn.
namespace orbelin::prtdefdc {

DB_TABLE(prtdefdc);
DB_TEXT(pd_code, 3);        ///< document code
DB_NUMBER(pd_order, 3, 0);  ///< position in the flow, from 1
DB_TEXT(pd_id, 10);         ///< paper type (`prt_id`)
DB_NUMBER(pd_copies, 2, 0); ///< number of copies
DB_LOGICAL(pd_printheader); ///< print the letterhead
DB_TEXT(pd_naam, 100);      ///< text shown in lists

DB_KEY(code, {pd_code, pd_order});

} // namespace orbelin::prtdefdc
