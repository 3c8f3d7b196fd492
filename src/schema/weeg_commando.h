#pragma once

#include "platform/db/declare.h"

/// The indicator commands that weighing clients hand to the weighing server.
namespace orbelin::weeg_commando {

DB_TABLE(weeg_commando);
DB_NUMBER(wc_aanduider, 1, 0); ///< indicator address
DB_TEXT(wc_commando, 250);     ///< the command as the client gave it
DB_DATETIME(wc_date);          ///< when it was handed over

DB_TAG(aanduider, {wc_aanduider});

} // namespace orbelin::weeg_commando
