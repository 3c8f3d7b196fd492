#pragma once

#include "platform/db/declare.h"

/// Fixed services, from which project modules are copied.
namespace orbelin::rubrieken {

DB_TABLE(rubrieken, db::Deleted::Kept);
DB_TEXT(ru_code, 6);             ///< code
DB_TEXT(ru_oms, 50);             ///< description
DB_NUMBER(ru_uur_tarief, 12, 2); ///< hourly rate
DB_LOGICAL(ru_km_opvragen);      ///< hours come with kilometres

DB_KEY(code, {ru_code});
DB_TAG(oms, {upper(ru_oms)});

} // namespace orbelin::rubrieken
