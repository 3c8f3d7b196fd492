#pragma once

#include "platform/db/declare.h"

/// Stored properties of forms and controls, and the form rights of user groups.
namespace orbelin::proper {

DB_TABLE(proper);
DB_TEXT(prop_user, 40);        ///< workstation; empty for rows that hold everywhere
DB_TEXT(prop_name, 150);       ///< object path or form name, in capitals
DB_TEXT(prop_code, 50);        ///< property name, or the user group of a form right
DB_TEXT(prop_chrval, 254);     ///< value of a text property
DB_NUMBER(prop_numval, 14, 4); ///< value of a numeric property
DB_LOGICAL(prop_logval);       ///< value of a logical property
DB_LOGICAL(prop_open);         ///< the group may open the form
DB_LOGICAL(prop_edit);         ///< the group may edit records
DB_LOGICAL(prop_del);          ///< the group may delete records
DB_LOGICAL(prop_add);          ///< the group may add records

DB_KEY(propuser, {prop_user, prop_name, prop_code});
DB_TAG(code, {prop_name, prop_code});
DB_TAG(prop, {prop_name});

} // namespace orbelin::proper
