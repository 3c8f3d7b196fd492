#pragma once

#include "platform/db/declare.h"

/// Every SMS handed to the gateway, with the last status that the gateway gave for it.
namespace orbelin::sms_out {

DB_TABLE(sms_out);
DB_TEXT(smsExternalId, 8);      ///< message number, 8 digits
DB_MEMO(Content);               ///< the text, without the number plate in front
DB_TEXT(Recipient, 6);          ///< customer
DB_TEXT(sender, 20);            ///< sender name or number
DB_TEXT(clientname, 40);        ///< customer name as on the form
DB_TEXT(clientgsm, 25);         ///< mobile number as typed
DB_TEXT(sms_message_code, 8);   ///< standard message used
DB_TEXT(sms_message_title, 40); ///< its title
DB_TEXT(status, 50);            ///< the gateway's status, in words
DB_TEXT(scstamp, 30);           ///< the gateway's SCSTAMP
DB_TEXT(stamp, 30);             ///< the gateway's STAMP

DB_TAG(code, {smsExternalId});

} // namespace orbelin::sms_out
