#pragma once

#include "platform/db/declare.h"

/// The holding registers that a weighing server wrote to its indicators, for its clients.
namespace orbelin::weeg_register {

DB_TABLE(weeg_register);
DB_NUMBER(wr_aanduider, 1, 0); ///< indicator address
DB_NUMBER(wr_register, 2, 0);  ///< 1 to 30 for the registers 40001 to 40030
DB_NUMBER(wr_waarde_n, 10, 0); ///< the register's value

DB_KEY(adres_register, {wr_aanduider, wr_register});

} // namespace orbelin::weeg_register
