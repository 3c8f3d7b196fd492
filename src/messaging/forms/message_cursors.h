#pragma once

#include "platform/db/declare.h"

// The lists of the message window, held in memory for one program run: no tables of the database.

/// "Recent": every message delivered in this program run.
namespace orbelin::curberichten {
DB_TABLE(curberichten);
DB_TEXT(cur_van, 20);
DB_TEXT(cur_onderwerp, 40);
DB_TEXT(cur_bericht, 250);
DB_LOGICAL(cur_nieuw); ///< not yet seen
} // namespace orbelin::curberichten

/// "Verzonden": what the user wrote.
namespace orbelin::curberichtenuit {
DB_TABLE(curberichtenuit);
DB_TEXT(cur_voor, 20);
DB_DATE(cur_datzend);
DB_TEXT(cur_uurzend, 5);
DB_TEXT(cur_onderwerp, 40);
DB_TEXT(cur_bericht, 250);
DB_TEXT(cur_id, 20);
DB_DATE(cur_datontvang);
DB_TEXT(cur_uurontvang, 5);
} // namespace orbelin::curberichtenuit

/// "Ontvangen": what was delivered to the user.
namespace orbelin::curberichtenin {
DB_TABLE(curberichtenin);
DB_TEXT(cur_van, 20);
DB_DATE(cur_datontvang);
DB_TEXT(cur_uurontvang, 5);
DB_TEXT(cur_onderwerp, 40);
DB_TEXT(cur_bericht, 250);
DB_DATE(cur_datzend);
DB_TEXT(cur_uurzend, 5);
DB_TEXT(cur_id, 20);
} // namespace orbelin::curberichtenin
