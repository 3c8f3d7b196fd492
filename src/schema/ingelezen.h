#pragma once

#include "platform/db/declare.h"

/// The files that a run took in, by the hash of their claim and content: recorded in the run's own transaction, so that
/// a file left behind by a crash after the commit is known as read.
namespace orbelin::ingelezen {

DB_TABLE(ingelezen);
DB_TEXT(ig_hash, 64);     ///< SHA-256 of the claim's name and the content, in hexadecimal
DB_TEXT(ig_soort, 10);    ///< the run that read it, such as "ORDERS"
DB_TEXT(ig_bestand, 250); ///< the path it was read from
DB_TEXT(ig_user, 10);
DB_DATETIME(ig_datum);

DB_KEY(code, {ig_soort, ig_hash});

} // namespace orbelin::ingelezen
