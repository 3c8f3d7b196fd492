#pragma once

#include "platform/db/declare.h"

/// The steps of a weighing cycle laid down as data, in the order of their code.
namespace orbelin::cyclus {

DB_TABLE(cyclus);
DB_TEXT(cyc_code, 10); ///< orders the steps
DB_TEXT(cyc_func, 10); ///< step code, such as "PBT"
DB_TEXT(cyc_oms, 60);  ///< step text
DB_TEXT(cyc_par1, 60); ///< step parameters
DB_TEXT(cyc_par2, 60);
DB_TEXT(cyc_par3, 60);
DB_TEXT(cyc_par4, 60);
DB_TEXT(cyc_par5, 60);

DB_KEY(code, {cyc_code});

} // namespace orbelin::cyclus
