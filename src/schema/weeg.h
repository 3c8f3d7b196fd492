#pragma once

#include "platform/db/declare.h"

/// The weighings of the weighbridge: what a weighing ticket prints and files.
namespace orbelin::weeg {

DB_TABLE(weeg);
DB_TEXT(wg_nr, 10);         ///< weighing number
DB_TEXT(wg_klt, 10);        ///< customer code
DB_DATE(wg_datum);          ///< weighing date
DB_TEXT(wg_archief_id, 20); ///< the ticket's entry in the document archive
DB_NUMBER(wg_netto, 12, 2); ///< net weight

DB_KEY(nr, {wg_nr});

} // namespace orbelin::weeg
