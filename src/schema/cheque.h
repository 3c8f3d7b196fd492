#pragma once

#include "platform/db/declare.h"

/// Cheques received and not yet cashed.
namespace orbelin::cheque {

DB_TABLE(cheque);
DB_TEXT(ch_klt, 6);          ///< customer
DB_NUMBER(ch_bedrag, 14, 2); ///< amount

DB_TAG(klant, {ch_klt});

} // namespace orbelin::cheque
