#pragma once

#include "platform/db/declare.h"

/// The stored values of `sysvar`: per dossier, per user or per workstation.
namespace orbelin::f_sysvar {

DB_TABLE(f_sysvar);
DB_TEXT(sv_code, 100);       ///< name of the setting, in capitals
DB_TEXT(sv_user, 3);         ///< user code of a per-user value
DB_TEXT(sv_machine, 100);    ///< machine name of a per-workstation value
DB_MEMO(sv_valuec);          ///< value of a text setting
DB_NUMBER(sv_valuen, 18, 6); ///< value of a numeric setting
DB_LOGICAL(sv_valuel);       ///< value of a logical setting
DB_DATE(sv_valued);          ///< value of a date setting

DB_KEY(setting, {sv_code, sv_user, sv_machine});
DB_TAG(code, {sv_code});
DB_TAG(user, {sv_user, sv_code});
DB_TAG(usermach, {sv_machine, sv_code});

} // namespace orbelin::f_sysvar
