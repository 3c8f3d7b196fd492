#pragma once

#include "platform/db/declare.h"

/// Transporters.
namespace orbelin::transp {

DB_TABLE(transp, db::Deleted::Kept);
DB_TEXT(tr_cod, 6);     ///< code
DB_TEXT(tr_naam, 30);   ///< name
DB_TEXT(tr_straat, 30); ///< street and number
DB_TEXT(tr_pnr, 5);     ///< postcode
DB_TEXT(tr_wpl, 30);    ///< municipality
DB_TEXT(tr_tel, 25);    ///< telephone
DB_TEXT(tr_fax, 25);    ///< fax
DB_MEMO(tr_info);       ///< free information
DB_TEXT(tr_taal, 1);    ///< language letter

DB_KEY(code, {tr_cod});
DB_TAG(naam, {upper(tr_naam)});

} // namespace orbelin::transp
