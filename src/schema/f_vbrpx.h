#pragma once

#include "platform/db/declare.h"

/// The material that a project is planned to use, per article.
namespace orbelin::f_vbrpx {

DB_TABLE(f_vbrpx);
DB_TEXT(vb_pj, 8);             ///< project (`ph_nr`)
DB_TEXT(vb_art, 28);           ///< reference code of the part, or its group and article code
DB_NUMBER(vb_voorzien, 13, 3); ///< quantity planned
DB_NUMBER(vb_akppj, 14, 2);    ///< average purchase price, in the standard currency
DB_TEXT(vb_oms, 200);          ///< description

DB_KEY(code, {vb_pj, vb_art});

} // namespace orbelin::f_vbrpx
