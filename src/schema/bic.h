#pragma once

#include "platform/db/declare.h"

/// Belgian banks, by the three digits with which their account numbers begin.
namespace orbelin::bic {

DB_TABLE(bic);
DB_TEXT(bi_nr, 3);    ///< bank code
DB_TEXT(bi_code, 11); ///< BIC
DB_TEXT(bi_bank, 35); ///< name of the bank

DB_KEY(nr, {bi_nr});

} // namespace orbelin::bic
