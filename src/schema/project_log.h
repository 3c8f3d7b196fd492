#pragma once

#include "platform/db/declare.h"

/// The follow-up log of a project: notes, mails and stored files.
namespace orbelin::project_log {

DB_TABLE(project_log);
DB_TEXT(pl_project, 8);    ///< project (`ph_nr`)
DB_TEXT(pl_type, 1);       ///< kind of line; "E" is a stored mail, "F" a stored file
DB_TEXT(pl_user, 6);       ///< user code or employee code
DB_DATE(pl_datum);         ///< date
DB_MEMO(pl_oms);           ///< description
DB_TEXT(pl_document, 254); ///< name of the stored file in the project's folder

DB_TAG(project, {pl_project});

} // namespace orbelin::project_log
