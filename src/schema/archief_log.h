#pragma once

#include "platform/db/declare.h"

/// Which document each file of the document archive belongs to.
namespace orbelin::archief_log {

DB_TABLE(archief_log);
DB_TEXT(al_id, 20);           ///< archive id, the stem of the file's name
DB_TEXT(al_document_type, 3); ///< "VKF", "LVB" and so on
DB_TEXT(al_document_nr, 20);  ///< document number
DB_DATE(al_document_datum);   ///< document date
DB_TEXT(al_relatie_soort, 1); ///< "K" customer, "L" supplier
DB_TEXT(al_relatie_nr, 6);    ///< that party's code
DB_TEXT(al_dagboek, 3);       ///< journal
DB_NUMBER(al_bedrag, 14, 2);  ///< document amount
DB_TEXT(al_dossier, 50);      ///< dossier of the document

DB_KEY(id, {al_id});
/// The order of the archive search: newest first, then by number.
DB_TAG(datum, {descending(al_document_datum), descending(al_document_nr)});
/// The same for one party's documents.
DB_TAG(relatie, {al_relatie_nr, descending(al_document_datum), descending(al_document_nr)});

} // namespace orbelin::archief_log
