#pragma once

#include "platform/db/declare.h"

/// The garage edition's logins at the claims platform, one per intermediary (repairer), with its sending counter.
/// Both passwords are stored sealed with the dossier's secret key.
namespace orbelin::informex_logins {

DB_TABLE(informex_logins);
DB_TEXT(il_code, 10);         ///< intermediary number
DB_TEXT(il_intermed_pw, 200); ///< intermediary password, sealed
DB_TEXT(il_access_nr, 20);    ///< access number of the shop's platform connection
DB_TEXT(il_access_pw, 200);   ///< access password, sealed
DB_NUMBER(il_nr, 9, 0);       ///< the sending counter, raised by one statement per transmission

DB_KEY(code, {il_code});

} // namespace orbelin::informex_logins
