#pragma once

#include "platform/db/declare.h"

/// Deleted detail lines, for the forms that keep track of them.
namespace orbelin::delete_hist {

DB_TABLE(delete_hist);
DB_DATE(dh_datum);          ///< date of the deletion
DB_TEXT(dh_time, 8);        ///< time of the deletion, "HH:MM:SS"
DB_TEXT(dh_user, 3);        ///< user code
DB_TEXT(dh_form, 50);       ///< name of the form
DB_TEXT(dh_key, 30);        ///< key of the line's master record
DB_TEXT(dh_groep, 3);       ///< article group
DB_TEXT(dh_artikel, 25);    ///< article code
DB_TEXT(dh_oms, 200);       ///< text of the line
DB_NUMBER(dh_prijs, 14, 4); ///< selling price
DB_NUMBER(dh_kort, 5, 2);   ///< discount percentage
DB_NUMBER(dh_aant, 13, 3);  ///< quantity
DB_TEXT(dh_naam, 30);       ///< name of the party

} // namespace orbelin::delete_hist
