#pragma once

#include "platform/db/declare.h"

/// Forms of address, with the greeting that goes with each.
namespace orbelin::titels {

DB_TABLE(titels, db::Deleted::Kept);
DB_TEXT(ti_cod, 6);     ///< code
DB_TEXT(ti_omn, 30);    ///< title in Dutch
DB_TEXT(ti_omf, 30);    ///< title in French
DB_TEXT(ti_ome, 30);    ///< title in English
DB_TEXT(ti_omd, 30);    ///< title in German
DB_TEXT(ti_groetn, 30); ///< greeting in Dutch
DB_TEXT(ti_groetf, 30); ///< greeting in French
DB_TEXT(ti_groete, 30); ///< greeting in English
DB_TEXT(ti_groetd, 30); ///< greeting in German

DB_KEY(ticod, {ti_cod});

} // namespace orbelin::titels
