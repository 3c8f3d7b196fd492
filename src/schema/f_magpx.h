#pragma once

#include "platform/db/declare.h"

/// Warehouse slips. Their lines are the order lines that carry the number in do_magnr.
namespace orbelin::f_magpx {

DB_TABLE(f_magpx, db::Deleted::Kept);
DB_TEXT(mg_code, 8);   ///< slip number, series "MAG"
DB_DATE(mg_dat);       ///< slip date
DB_TEXT(mg_klt, 6);    ///< customer
DB_TEXT(mg_naam, 30);  ///< customer name
DB_LOGICAL(mg_direct); ///< delivered directly by the supplier
DB_TEXT(mg_afd, 1);    ///< "*" once printed

DB_KEY(code, {mg_code});
DB_TAG(naam, {upper(mg_naam)});
DB_TAG(klant, {mg_klt});

} // namespace orbelin::f_magpx
