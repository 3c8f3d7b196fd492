#pragma once

#include "platform/db/declare.h"

/// Letter definitions: one row per main document of a letters form, with how it is merged and put out.
namespace orbelin::autodocs {

DB_TABLE(autodocs);
DB_TEXT(ad_code, 20);                ///< the key, upper case
DB_TEXT(ad_form, 50);                ///< the letters form, padded with blanks
DB_TEXT(ad_listnaam, 30);            ///< the data source: its folder holds the document, its data are merged
DB_TEXT(ad_file, 75);                ///< the main document's name without extension; "_" first marks a base document
DB_MEMO(ad_oms);                     ///< description, handed to the dossier log
DB_TEXT(ad_taal, 1);                 ///< "N", "F", "E" or "D"; empty for any language
DB_TEXT(ad_typedoc, 10);             ///< document kind; "L" is a list
DB_TEXT(ad_typelijst, 10);           ///< data-source kind of a list
DB_TEXT(ad_event, 10);               ///< the event the letter belongs to
DB_LOGICAL(ad_eventauto);            ///< made unattended when its event occurs
DB_LOGICAL(ad_log);                  ///< written to the dossier log when made
DB_TEXT(ad_herinnerdoc, 20);         ///< the reminder letter
DB_NUMBER(ad_herinnertermijn, 3, 0); ///< reminder term in days
DB_TEXT(ad_volgdoc1, 20);            ///< follow-up letters, made before this one
DB_TEXT(ad_volgdoc2, 20);
DB_TEXT(ad_volgdoc3, 20);
DB_NUMBER(ad_volgtype, 1, 0); ///< 1 printed apart, 2 copied into this letter
DB_NUMBER(ad_copies, 2, 0);   ///< copies printed
DB_TEXT(ad_emailprofiel, 10); ///< `email_profielen.ep_code`
DB_TEXT(ad_sneltoets, 1);     ///< shortcut letter
DB_NUMBER(ad_listnr, 2, 0);   ///< list number of a print form

DB_KEY(code, {ad_code});

} // namespace orbelin::autodocs
