#pragma once

#include "platform/db/declare.h"

/// Types of returnable packaging.
namespace orbelin::f_lgpx {

DB_TABLE(f_lgpx);
DB_TEXT(lg_cod, 6);            ///< packaging code
DB_TEXT(lg_oms, 30);           ///< description
DB_NUMBER(lg_gewicht, 12, 3);  ///< weight
DB_NUMBER(lg_voorraad, 13, 3); ///< units in stock

DB_KEY(code, {lg_cod});

} // namespace orbelin::f_lgpx
