#pragma once

#include "platform/db/declare.h"

/// Who last claimed each journal. The claim itself is the edit lock on the journal's row.
namespace orbelin::logging_boekingen {

DB_TABLE(logging_boekingen);
DB_TEXT(lb_dagboek, 3);   ///< journal
DB_TEXT(lb_user, 3);      ///< user
DB_DATETIME(lb_datetime); ///< moment of the claim

DB_KEY(code, {lb_dagboek});

} // namespace orbelin::logging_boekingen
