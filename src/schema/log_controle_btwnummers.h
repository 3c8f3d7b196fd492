#pragma once

#include "platform/db/declare.h"

/// Log of the checks of customers' VAT numbers.
namespace orbelin::log_controle_btwnummers {

DB_TABLE(log_controle_btwnummers);
DB_TEXT(lcb_klant, 6);       ///< customer
DB_DATETIME(lcb_datum);      ///< moment
DB_MEMO(lcb_melding);        ///< message
DB_NUMBER(lcb_status, 2, 0); ///< 1 not checked, 2 valid, above 2 invalid
DB_TEXT(lcb_user, 3);        ///< user

DB_TAG(klant, {lcb_klant, lcb_datum});

} // namespace orbelin::log_controle_btwnummers
