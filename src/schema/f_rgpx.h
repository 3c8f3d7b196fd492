#pragma once

#include "platform/db/declare.h"

/// Registered hours. A row is known by its id: line codes may repeat.
namespace orbelin::f_rgpx {

DB_TABLE(f_rgpx);
DB_TEXT(rg_wkn, 6);       ///< employee (`pn_code`)
DB_DATE(rg_dat);          ///< day of the work
DB_TEXT(rg_cod, 6);       ///< line code within the employee's day
DB_TEXT(rg_pj, 8);        ///< project (`ph_nr`)
DB_TEXT(rg_mod, 6);       ///< module (`pr_det`)
DB_TEXT(rg_bw, 5);        ///< start, "HH:MM"
DB_TEXT(rg_ew, 5);        ///< end, "HH:MM"; empty while the work goes on
DB_TEXT(rg_pauze, 5);     ///< pause, "HH:MM"
DB_TEXT(rg_werktijd, 6);  ///< time worked, "HH:MM", with a sign when negative
DB_TEXT(rg_tottijd, 6);   ///< total time, written likewise
DB_NUMBER(rg_kp, 12, 2);  ///< the employee's cost per hour
DB_NUMBER(rg_kpu, 12, 2); ///< the same cost, as it was when the hours were entered
DB_NUMBER(rg_vkp, 12, 2); ///< selling rate per hour
DB_NUMBER(rg_kms, 4, 0);  ///< kilometres driven
DB_MEMO(rg_info);         ///< free note

DB_TAG(datum, {rg_dat});
DB_TAG(werknemer, {rg_wkn, rg_dat});
DB_TAG(project, {rg_pj, rg_mod});

} // namespace orbelin::f_rgpx
