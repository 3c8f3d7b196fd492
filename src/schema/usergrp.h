#pragma once

#include "platform/db/declare.h"

/// User groups, with the rights that their members have on forms without rights of their own.
namespace orbelin::usergrp {

DB_TABLE(usergrp, db::Deleted::Kept);
DB_TEXT(ug_code, 20);   ///< group code, in capitals
DB_TEXT(ug_naam, 30);   ///< description
DB_LOGICAL(ug_defopen); ///< may open a form
DB_LOGICAL(ug_defedit); ///< may edit records
DB_LOGICAL(ug_defdel);  ///< may delete records
DB_LOGICAL(ug_defadd);  ///< may add records
DB_LOGICAL(ug_adv);     ///< may edit form rights

DB_KEY(code, {ug_code});
DB_TAG(naam, {upper(ug_naam)});

} // namespace orbelin::usergrp
