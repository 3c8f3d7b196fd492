#pragma once

#include "platform/db/declare.h"

/// Units. Articles and lines store the Dutch name; a leading number in it makes prices count per that many.
namespace orbelin::f_ehpx {

DB_TABLE(f_ehpx, db::Deleted::Kept);
DB_TEXT(eh_code, 6); ///< code
DB_TEXT(eh_omn, 6);  ///< name in Dutch
DB_TEXT(eh_omf, 6);  ///< name in French
DB_TEXT(eh_ome, 6);  ///< name in English
DB_TEXT(eh_omd, 6);  ///< name in German

DB_KEY(ehcode, {eh_code});
DB_TAG(omn, {eh_omn});

} // namespace orbelin::f_ehpx
