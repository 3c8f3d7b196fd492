#pragma once

#include "platform/db/declare.h"

/// Currencies.
namespace orbelin::mntpx {

DB_TABLE(mntpx, db::Deleted::Kept);
DB_TEXT(mt_cod, 6);        ///< code, by which everything refers to the currency
DB_TEXT(mt_munt, 3);       ///< abbreviation, such as "EUR"; no two currencies share one
DB_TEXT(mt_oms, 30);       ///< name
DB_NUMBER(mt_euro, 15, 7); ///< fixed rate against the euro

DB_KEY(mntcod, {mt_cod});
DB_TAG(munt, {mt_cod});
DB_UNIQUE(mtmunt, {mt_munt}, mt_munt != "");

} // namespace orbelin::mntpx
