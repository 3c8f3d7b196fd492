#pragma once

#include "platform/db/declare.h"

/// Recycling levies, charged per unit sold.
namespace orbelin::recupel {

DB_TABLE(recupel, db::Deleted::Kept);
DB_TEXT(re_code, 6);         ///< levy code, upper case
DB_TEXT(re_oms, 30);         ///< description
DB_NUMBER(re_tarief, 12, 4); ///< amount per unit
DB_TEXT(re_oms_doc, 100);    ///< text of the levy line on documents

DB_KEY(code, {re_code});
DB_TAG(oms, {upper(re_oms)});

} // namespace orbelin::recupel
