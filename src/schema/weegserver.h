#pragma once

#include "platform/db/declare.h"

/// What a weighing server publishes of each indicator address for its clients.
namespace orbelin::weegserver {

DB_TABLE(weegserver);
DB_NUMBER(ws_adres, 1, 0);    ///< indicator address 1 to 9
DB_NUMBER(ws_gewicht, 12, 2); ///< last published weight
DB_DATETIME(ws_datetime);     ///< time of the last publication
DB_LOGICAL(ws_online);        ///< published by a running server
DB_TEXT(ws_status, 20);       ///< last status text; "kg-" is a stable weight
DB_TEXT(ws_coils, 255);       ///< "1" or "0" for coils 1 to 255

DB_KEY(adres, {ws_adres});

} // namespace orbelin::weegserver
