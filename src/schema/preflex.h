#pragma once

#include "platform/db/declare.h"

/// Preflex groups of pre-wired conduits.
namespace orbelin::preflex {

DB_TABLE(preflex, db::Deleted::Kept);
DB_TEXT(pr_groep, 1);     ///< group code
DB_NUMBER(pr_coef, 6, 2); ///< preflex coefficient

DB_KEY(code, {pr_groep});

} // namespace orbelin::preflex
