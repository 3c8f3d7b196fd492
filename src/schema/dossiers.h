#pragma once

#include "platform/db/declare.h"

/// Claims dossiers, as far as the letters read them.
namespace orbelin::dossiers {

DB_TABLE(dossiers);
DB_TEXT(ds_code, 6);
DB_TEXT(ds_bschlnaam, 50);         ///< the injured party's name
DB_TEXT(ds_hnaam, 50);             ///< the repairer's name
DB_TEXT(ds_vmerk, 30);             ///< make of the vehicle
DB_TEXT(ds_vmodel, 30);            ///< model of the vehicle
DB_TEXT(ds_vplaat, 20);            ///< plate number
DB_DATE(ds_datum);                 ///< the date of the claim
DB_NUMBER(ds_schadebedrag, 12, 2); ///< the damage as estimated
DB_TEXT(ds_iaudatex, 1);           ///< "J" when a calculation is asked of the platform

DB_KEY(code, {ds_code});

} // namespace orbelin::dossiers
