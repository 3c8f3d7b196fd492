#pragma once

#include "platform/db/declare.h"

/// Delivery addresses of customers.
namespace orbelin::f_kapx {

DB_TABLE(f_kapx);
DB_TEXT(ka_ref, 6);       ///< customer (`kl_cod`)
DB_TEXT(ka_cod, 6);       ///< line code within the customer
DB_TEXT(ka_nam, 50);      ///< name
DB_TEXT(ka_str, 50);      ///< street and number
DB_TEXT(ka_pnr, 5);       ///< postcode
DB_TEXT(ka_gem, 30);      ///< municipality
DB_TEXT(ka_lnd, 6);       ///< country (`ld_cod`)
DB_TEXT(ka_tel, 25);      ///< telephone
DB_TEXT(ka_fax, 25);      ///< fax
DB_TEXT(ka_email, 100);   ///< e-mail address
DB_TEXT(ka_opm, 100);     ///< remark
DB_TEXT(ka_taal, 1);      ///< language letter
DB_TEXT(ka_babelway, 14); ///< identifier in electronic document exchange

DB_KEY(adres, {ka_ref, ka_cod});
DB_TAG(klant, {ka_ref});

} // namespace orbelin::f_kapx
