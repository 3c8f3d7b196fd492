#pragma once

#include "platform/db/declare.h"

/// Programming units: how much programming one unit of an article needs.
namespace orbelin::progeenh {

DB_TABLE(progeenh, db::Deleted::Kept);
DB_TEXT(pr_cod, 6);       ///< code, upper case
DB_TEXT(pr_oms, 40);      ///< description
DB_NUMBER(pr_eenh, 6, 2); ///< programming units per unit of the article

DB_KEY(code, {pr_cod});
DB_TAG(oms, {upper(pr_oms)});

} // namespace orbelin::progeenh
