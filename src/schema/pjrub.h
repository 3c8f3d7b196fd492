#pragma once

#include "platform/db/declare.h"

/// The modules of a project, on which hours are registered.
namespace orbelin::pjrub {

DB_TABLE(pjrub);
DB_TEXT(pr_pj, 8);               ///< project (`ph_nr`)
DB_TEXT(pr_det, 6);              ///< module number within the project
DB_TEXT(pr_oms, 50);             ///< description
DB_NUMBER(pr_uur_tarief, 12, 2); ///< hourly rate
DB_LOGICAL(pr_verpl);            ///< hours come with kilometres
DB_TEXT(pr_rubriek_code, 6);     ///< fixed service that the module was copied from (`ru_code`)

DB_KEY(code, {pr_pj, pr_det});

} // namespace orbelin::pjrub
