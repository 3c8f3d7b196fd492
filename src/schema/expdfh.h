#pragma once

#include "platform/db/declare.h"

/// The data sources of the letters forms: one export definition each.
namespace orbelin::expdfh {

DB_TABLE(expdfh);
DB_TEXT(edh_form, 50); ///< the letters form, padded with blanks
DB_TEXT(edh_naam, 30); ///< the data source
DB_TEXT(edh_code, 10); ///< the definition, whose fields `expdfd` lists

DB_KEY(code, {edh_form, edh_naam});

} // namespace orbelin::expdfh
