#pragma once

#include "platform/db/declare.h"

/// The log of what the claims exchange received: whole files, and the lists kept with a dossier.
namespace orbelin::dosinf {

DB_TABLE(dosinf);
DB_TEXT(di_dossier, 6);        ///< the dossier; empty for a whole file, "999999" for a list before its dossier existed
DB_TEXT(di_type, 10);          ///< "READ", "LIST 9S" or "LIST 99L"
DB_MEMO(di_data);              ///< the text received
DB_DATE(di_upddat);            ///< when
DB_TEXT(di_updtijd, 8);        ///< "hh:mm:ss"
DB_TEXT(di_upduser, 10);       ///< the user's code
DB_NUMBER(di_informex, 10, 0); ///< the assignment number of a list kept under "999999"

DB_TAG(di_informex, {di_informex});
DB_TAG(dossier, {di_dossier, di_type});

} // namespace orbelin::dosinf
