#pragma once

#include "platform/db/declare.h"

/// The people who may log in, with their personal rights.
namespace orbelin::users {

DB_TABLE(users, db::Deleted::Kept);
DB_TEXT(us_naam, 20);      ///< login name, in capitals
DB_TEXT(us_init, 3);       ///< user code, stamped on documents and logs
DB_TEXT(us_paswoord, 128); ///< hash of the password; empty when the user has none
DB_TEXT(us_grp, 20);       ///< user group (`ug_code`)
DB_TEXT(us_naam2, 30);     ///< full name
DB_TEXT(us_straat, 30);    ///< street
DB_TEXT(us_gemeent, 30);   ///< municipality
DB_TEXT(us_telefoon, 25);  ///< telephone
DB_TEXT(us_gsm, 25);       ///< mobile telephone
DB_TEXT(us_email, 100);    ///< e-mail address
DB_TEXT(us_funktie, 30);   ///< function
DB_DATE(us_gebdat);        ///< date of birth
DB_DATE(us_dienst);        ///< date of entry into service
DB_LOGICAL(us_marge);      ///< is held to the minimum margin
DB_LOGICAL(us_klgeg);      ///< sees all customer data
DB_LOGICAL(us_akgeg);      ///< sees purchase prices
DB_MEMO(us_nota);          ///< free note
DB_TEXT(us_taal, 1);       ///< language letter
DB_LOGICAL(us_rvl1);       ///< may delete confirmed weighings
DB_LOGICAL(us_rvl2);       ///< may edit weights

DB_KEY(user, {us_naam});
DB_TAG(naam, {us_naam});
DB_TAG(code, {us_init});

} // namespace orbelin::users
