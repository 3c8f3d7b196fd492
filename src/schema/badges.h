#pragma once

#include "platform/db/declare.h"

/// The badges that drivers show at the weighbridge.
namespace orbelin::badges {

DB_TABLE(badges);
DB_TEXT(bd_nr, 20);           ///< badge number
DB_TEXT(bd_taal, 1);          ///< language letter of the holder
DB_NUMBER(bd_toestand, 1, 0); ///< 1 while the badge is not issued
DB_DATE(bd_weegdat);          ///< date of its last weighing
DB_TEXT(bd_weeguur, 5);       ///< time of that weighing, "HH:MM"

DB_KEY(badgenr, {bd_nr});

} // namespace orbelin::badges
