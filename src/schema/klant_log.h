#pragma once

#include "platform/db/declare.h"

/// The log of a customer: calls, letters, notes and stored files.
namespace orbelin::klant_log {

DB_TABLE(klant_log);
DB_TEXT(kl_klant, 6);     ///< customer (`kl_cod`)
DB_TEXT(kl_det, 6);       ///< line code within the customer
DB_TEXT(kl_type, 1);      ///< kind of line, a code of `tLogTypes`
DB_DATE(kl_datum);        ///< date
DB_TEXT(kl_uur, 8);       ///< time, "HH:MM:SS"; empty for stored files
DB_TEXT(kl_user, 20);     ///< author (`us_naam`)
DB_MEMO(kl_oms);          ///< text
DB_TEXT(kl_bestand, 254); ///< name of the stored file in the customer's folder

DB_KEY(code, {kl_klant, kl_det});
DB_TAG(detail, {kl_klant, kl_det});

} // namespace orbelin::klant_log
