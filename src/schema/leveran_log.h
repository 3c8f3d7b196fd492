#pragma once

#include "platform/db/declare.h"

/// The log of a supplier: calls, letters, notes and stored files.
namespace orbelin::leveran_log {

DB_TABLE(leveran_log);
DB_TEXT(ll_leveran, 6);   ///< supplier (`lv_cod`)
DB_TEXT(ll_det, 6);       ///< line code within the supplier
DB_TEXT(ll_type, 1);      ///< kind of line, a code of `tLogTypes`
DB_DATE(ll_datum);        ///< date
DB_TEXT(ll_uur, 8);       ///< time, "HH:MM:SS"; empty for stored files
DB_TEXT(ll_user, 20);     ///< author (`us_naam`)
DB_MEMO(ll_oms);          ///< text
DB_TEXT(ll_bestand, 254); ///< name of the stored file in the supplier's folder

DB_KEY(code, {ll_leveran, ll_det});
DB_TAG(detail, {ll_leveran, ll_det});

} // namespace orbelin::leveran_log
