#pragma once

#include "platform/db/declare.h"

/// Contact persons of suppliers.
namespace orbelin::f_kplvpx {

DB_TABLE(f_kplvpx);
DB_TEXT(kp_ref, 6);         ///< supplier (`lv_cod`)
DB_TEXT(kp_cod, 6);         ///< line code within the supplier
DB_TEXT(kp_nam, 50);        ///< name
DB_TEXT(kp_famnaam, 30);    ///< family name
DB_TEXT(kp_voornaam, 30);   ///< first name
DB_TEXT(kp_init, 6);        ///< initials
DB_TEXT(kp_titel, 6);       ///< form of address (`ti_cod`)
DB_TEXT(kp_funktie, 30);    ///< function
DB_TEXT(kp_taal, 1);        ///< language letter
DB_TEXT(kp_str, 50);        ///< street and number
DB_TEXT(kp_pnr, 5);         ///< postcode
DB_TEXT(kp_gem, 30);        ///< municipality
DB_TEXT(kp_lnd, 6);         ///< country (`ld_cod`)
DB_TEXT(kp_opm, 255);       ///< remark
DB_LOGICAL(kp_mailing);     ///< receives mailings
DB_DATE(kp_datmail);        ///< date of the last mailing
DB_TEXT(kp_interesse, 128); ///< interests, a "0" or "1" per category
DB_DATETIME(kp_datw);       ///< moment of the last change
DB_TEXT(kp_userw, 3);       ///< user who changed it last
DB_LOGICAL(kp_gewijzigd);   ///< changed since its owner was last saved
DB_TEXT(kp_tel, 25);        ///< telephone
DB_TEXT(kp_fax, 25);        ///< fax
DB_TEXT(kp_gsm, 25);        ///< mobile telephone
DB_TEXT(kp_email, 50);      ///< e-mail address

DB_KEY(lev, {kp_ref, kp_cod});
DB_TAG(klant, {kp_ref, kp_cod});

} // namespace orbelin::f_kplvpx
