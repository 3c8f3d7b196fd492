#pragma once

#include "platform/db/declare.h"

/// The messages that users write each other, and the commands that running programs send each other (identify
/// yourself, show an urgent text, close down), with the answers to them. Every running program polls it.
namespace orbelin::berichten {

DB_TABLE(berichten);
DB_TEXT(br_type, 1);         ///< "B" a message between users; empty in system rows
DB_TEXT(br_van, 20);         ///< sender's login name, or "_SYSTEEM" in a command
DB_TEXT(br_voor, 20);        ///< addressee's login name; "*" every running program; "_SYSTEEM" an answer
DB_TEXT(br_onderwerp, 40);   ///< subject; in system rows the command "*ID", "*MS" or "*CL"
DB_TEXT(br_bericht, 250);    ///< text; the urgent text of "*MS"; the answering workstation in an "*ID" answer
DB_DATE(br_levdat);          ///< delivery date; empty: at once
DB_TEXT(br_levuur, 5);       ///< delivery time "hh:mm"; empty counts as 00:00
DB_NUMBER(br_hhmaand, 2, 0); ///< repeated every so many months and
DB_NUMBER(br_hhdagen, 2, 0); ///< days; both 0: once
DB_DATE(br_datzend);         ///< written on, also for a command, which lives five minutes
DB_TEXT(br_uurzend, 5);      ///< written at "hh:mm"
DB_TEXT(br_id, 20);          ///< "_" and nine letters and digits; an answer carries that of its request
DB_LOGICAL(br_getoond);      ///< delivered to the addressee
DB_DATE(br_datontvang);      ///< delivered on
DB_TEXT(br_uurontvang, 5);   ///< delivered at "hh:mm"
DB_LOGICAL(br_vandel);       ///< deleted by the sender
DB_LOGICAL(br_voordel);      ///< deleted by the addressee

/// What is still to be delivered: every poll reads only these, however long the table grows.
DB_TAG(open, {br_voor}, !br_getoond);
DB_TAG(id, {br_id});
DB_TAG(vanndel, {br_van}, !br_vandel);
DB_TAG(voorndel, {br_voor}, !br_voordel);

} // namespace orbelin::berichten
