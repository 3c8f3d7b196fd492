#pragma once

#include "platform/db/declare.h"

/// Standard texts of an SMS, maintained outside the program.
namespace orbelin::sms_message {

DB_TABLE(sms_message);
DB_TEXT(sms_code, 8);          ///< code
DB_TEXT(sms_omschrijving, 40); ///< title
DB_MEMO(sms_message);          ///< text

DB_KEY(code, {sms_code});

} // namespace orbelin::sms_message
