#pragma once

#include "platform/db/declare.h"

/// Number series. A code has one master row, which holds its last number and its document settings; its other rows each
/// hold a freed number.
namespace orbelin::nrpx {

DB_TABLE(nrpx);
DB_TEXT(nr_cod, 3);               ///< series code
DB_LOGICAL(nr_master);            ///< this is the master row of the code
DB_NUMBER(nr_laatste, 8, 0);      ///< last number handed out, or the freed number
DB_MEMO(nr_tekst);                ///< fixed text of the document kind
DB_LOGICAL(nr_emailheader);       ///< mailed documents carry the letterhead
DB_LOGICAL(nr_emaildlg);          ///< the user reviews a mail before it is sent
DB_LOGICAL(nr_tresk_output);      ///< printed documents are filed in the archive
DB_TEXT(nr_emailsubject, 254);    ///< mail subject in Dutch
DB_TEXT(nr_emailsubject_fr, 254); ///< mail subject in French
DB_TEXT(nr_emailsubject_en, 254); ///< mail subject in English
DB_TEXT(nr_emailsubject_de, 254); ///< mail subject in German
DB_TEXT(nr_emailsubject_sp, 254); ///< mail subject in Spanish
DB_TEXT(nr_emailsubject_it, 254); ///< mail subject in Italian
DB_MEMO(nr_emailbody);            ///< mail text in Dutch
DB_MEMO(nr_emailbody_fr);         ///< mail text in French
DB_MEMO(nr_emailbody_en);         ///< mail text in English
DB_MEMO(nr_emailbody_de);         ///< mail text in German
DB_MEMO(nr_emailbody_sp);         ///< mail text in Spanish
DB_MEMO(nr_emailbody_it);         ///< mail text in Italian

DB_UNIQUE(master, {nr_cod}, nr_master);
DB_TAG(nrcod, {nr_cod});

} // namespace orbelin::nrpx
