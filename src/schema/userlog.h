#pragma once

#include "platform/db/declare.h"

/// The log of what users did.
namespace orbelin::userlog {

DB_TABLE(userlog);
DB_TEXT(log_user, 30);  ///< who
DB_TEXT(log_actie, 20); ///< what
DB_DATE(log_datum);     ///< the day
DB_TEXT(log_start, 5);  ///< from, hh:mm
DB_TEXT(log_end, 5);    ///< until, hh:mm
DB_TEXT(log_rz1, 50);   ///< spare
DB_TEXT(log_rz2, 50);   ///< spare
DB_DATE(log_rz3);       ///< spare

} // namespace orbelin::userlog
