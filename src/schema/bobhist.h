#pragma once

#include "platform/db/declare.h"

/// Movements of cable reels.
namespace orbelin::bobhist {

DB_TABLE(bobhist);
DB_TEXT(bh_bobnr, 25); ///< reel number
DB_TEXT(bh_bew, 1);    ///< "O" out, "I" in
DB_DATETIME(bh_dat);   ///< moment
DB_TEXT(bh_klt, 6);    ///< customer
DB_TEXT(bh_lev, 6);    ///< supplier
DB_TEXT(bh_grc, 3);    ///< article group
DB_TEXT(bh_art, 25);   ///< article code
DB_TEXT(bh_oms, 200);  ///< text of the order line

DB_TAG(code, {bh_bobnr, bh_dat});

} // namespace orbelin::bobhist
