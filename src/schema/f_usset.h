#pragma once

#include "platform/db/declare.h"

/// Settings per PC and document code: printer, tray and copies. The code "EML" holds the PC's mail profile, which is
/// the log-in of the user who stored it there.
namespace orbelin::f_usset {

DB_TABLE(f_usset);
DB_TEXT(uss_user, 15);       ///< name of the PC
DB_TEXT(uss_code, 20);       ///< document code, or the key of a free value
DB_TEXT(uss_set1, 254);      ///< printer name, or the free value
DB_NUMBER(uss_lade, 5, 0);   ///< paper tray
DB_NUMBER(uss_copies, 2, 0); ///< number of copies
DB_MEMO(uss_printerenv);     ///< page set-up, as KEY=VALUE lines
DB_TEXT(uss_rvc1, 100);      ///< mail profile user
DB_MEMO(uss_rvc2);           ///< mail profile password, in protected form
DB_LOGICAL(uss_rvl1);        ///< sign on to the mail profile
DB_TEXT(uss_owner, 3);       ///< the user whose mail log-in the row holds; empty while it holds none

DB_KEY(code, {uss_user, uss_code});

} // namespace orbelin::f_usset
