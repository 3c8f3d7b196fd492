#pragma once

#include "platform/db/declare.h"

/// The index names of the document archive that the older archive search offers as criteria, with their captions.
namespace orbelin::tresk {

DB_TABLE(tresk);
DB_TEXT(indexkey, 50);     ///< the index name as the archive keeps it
DB_TEXT(indexcaption, 50); ///< what the search shows for it; a row without one is not offered
DB_LOGICAL(active);        ///< only active rows are offered

DB_TAG(key, {indexkey});

} // namespace orbelin::tresk
