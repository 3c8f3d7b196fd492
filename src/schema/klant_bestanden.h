#pragma once

#include "platform/db/declare.h"

/// Files stored for a customer outside the log.
namespace orbelin::klant_bestanden {

DB_TABLE(klant_bestanden);
DB_TEXT(kb_klant, 6);          ///< customer (`kl_cod`)
DB_TEXT(kb_user, 3);           ///< user code
DB_DATETIME(kb_datum);         ///< moment received or stored
DB_TEXT(kb_omschrijving, 254); ///< description
DB_TEXT(kb_bestand, 254);      ///< name of the file in the customer's folder

DB_TAG(klant, {kb_klant});

} // namespace orbelin::klant_bestanden
