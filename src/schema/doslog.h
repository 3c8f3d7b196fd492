#pragma once

#include "platform/db/declare.h"

/// The dossier log: what happened in a dossier, with the letters made for it and their reminders.
namespace orbelin::doslog {

DB_TABLE(doslog);
DB_TEXT(dl_dossier, 6);
DB_TEXT(dl_type, 1);      ///< kind of line; "W" a letter
DB_TEXT(dl_det, 6);       ///< line number, in steps of 20 per dossier
DB_TEXT(dl_typeinfo, 10); ///< origin of the line
DB_TEXT(dl_user, 10);
DB_DATETIME(dl_datum);
DB_TEXT(dl_uur, 5); ///< "HH:MM"
DB_MEMO(dl_oms);
DB_TEXT(dl_file, 250);       ///< the linked file; a letter relative to the letters' root
DB_DATE(dl_herinnerdat);     ///< when the reminder letter is due; empty when none is
DB_TEXT(dl_herinnerdoc, 20); ///< the reminder letter's code

DB_KEY(code, {dl_dossier, dl_type, dl_det});
DB_TAG(dosdet, {dl_dossier, dl_det});

} // namespace orbelin::doslog
