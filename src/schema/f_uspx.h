#pragma once

#include "platform/db/declare.h"

/// Hour kinds of the personnel, with their cost per hour.
namespace orbelin::f_uspx {

DB_TABLE(f_uspx);
DB_TEXT(us_cod, 6);       ///< code
DB_TEXT(us_oms, 30);      ///< name
DB_NUMBER(us_kp, 12, 2);  ///< base cost per hour
DB_NUMBER(us_kp2, 12, 2); ///< cost per hour at qualification 2
DB_NUMBER(us_kp3, 12, 2); ///< cost per hour at qualification 3
DB_NUMBER(us_kp4, 12, 2); ///< cost per hour at qualification 4
DB_NUMBER(us_kp5, 12, 2); ///< cost per hour at qualification 5

DB_KEY(code, {us_cod});

} // namespace orbelin::f_uspx
