#pragma once

#include "platform/db/declare.h"

/// Paper types: one shared row each, and a row per PC that names its printer and tray.
namespace orbelin::prtdef {

DB_TABLE(prtdef);
DB_TEXT(prt_user, 15);     ///< name of the PC; "*SYSTEEM" on the shared row
DB_TEXT(prt_id, 10);       ///< identifier of the paper type
DB_TEXT(prt_naam, 50);     ///< name of the paper type
DB_TEXT(prt_printer, 254); ///< printer on that PC
DB_NUMBER(prt_lade, 5, 0); ///< tray on that PC
DB_TEXT(prt_dspnaam, 254); ///< text shown in lists

DB_KEY(code, {prt_user, prt_id});

} // namespace orbelin::prtdef
