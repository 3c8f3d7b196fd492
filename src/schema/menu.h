#pragma once

#include "platform/db/declare.h"

/// The quick menu: its catalogue of commands, and the entries that each user chose from it.
namespace orbelin::menu {

DB_TABLE(menu);
DB_TEXT(mn_user, 20);      ///< owner: "*SYSTEEM" for the catalogue, "*ALLUSERS", or a user code
DB_TEXT(mn_code, 10);      ///< command code, in capitals
DB_TEXT(mn_label, 100);    ///< prompt (catalogue rows)
DB_TEXT(mn_action, 254);   ///< command (catalogue rows)
DB_TEXT(mn_skipfor, 254);  ///< condition under which the command is not offered (catalogue rows)
DB_NUMBER(mn_order, 6, 0); ///< position in the catalogue or in the owner's menu

DB_TAG(menucode, {mn_user, mn_code});

} // namespace orbelin::menu
