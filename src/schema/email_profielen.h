#pragma once

#include "platform/db/declare.h"

/// E-mail profiles: the recipients, subject and body with which a letter is mailed.
namespace orbelin::email_profielen {

DB_TABLE(email_profielen);
DB_TEXT(ep_code, 10);
DB_TEXT(ep_oms, 50);
DB_TEXT(ep_to, 250);
DB_TEXT(ep_cc, 250);
DB_TEXT(ep_bcc, 250);
DB_TEXT(ep_subject, 250);
DB_MEMO(ep_body);

DB_KEY(code, {ep_code});

} // namespace orbelin::email_profielen
