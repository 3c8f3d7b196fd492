#pragma once

#include "platform/db/declare.h"

/// Price request lines.
namespace orbelin::f_padpx {

DB_TABLE(f_padpx);
DB_TEXT(ad_nr, 8);          ///< request number
DB_TEXT(ad_det, 6);         ///< line code, in steps of 20
DB_TEXT(ad_grc, 3);         ///< article group
DB_TEXT(ad_art, 25);        ///< article code or free reference
DB_TEXT(ad_oms, 42);        ///< description
DB_NUMBER(ad_aant, 13, 3);  ///< quantity
DB_TEXT(ad_ake, 6);         ///< unit
DB_NUMBER(ad_prijs, 14, 4); ///< price quoted by the supplier

DB_KEY(code, {ad_nr, ad_det});
DB_TAG(pavart, {ad_nr, ad_grc, ad_art});
DB_TAG(link, {ad_nr, ad_grc, ad_art});
DB_TAG(oms, {ad_nr, upper(ad_oms)});

} // namespace orbelin::f_padpx
