#pragma once

#include "platform/db/declare.h"

/// Sales agents.
namespace orbelin::agpx {

DB_TABLE(agpx, db::Deleted::Kept);
DB_TEXT(ag_cod, 6);            ///< code
DB_TEXT(ag_naam, 30);          ///< name
DB_TEXT(ag_straat, 30);        ///< street
DB_TEXT(ag_pnr, 5);            ///< postcode
DB_TEXT(ag_wpl, 30);           ///< municipality
DB_TEXT(ag_tel, 25);           ///< telephone
DB_TEXT(ag_gsm, 25);           ///< mobile telephone
DB_TEXT(ag_fax, 25);           ///< fax
DB_TEXT(ag_email, 40);         ///< e-mail address
DB_TEXT(ag_oud, 3);            ///< code in the older accounting export and the agent data set
DB_NUMBER(ag_rvn1, 5, 2);      ///< commission percentage proposed for the agent's customers
DB_LOGICAL(ag_buiten_gebruik); ///< no longer in service
DB_NUMBER(ag_promar, 5, 2);    ///< margin percentage that counts as index 100
DB_NUMBER(ag_jromzet, 14, 2);  ///< yearly turnover that counts as index 100
DB_LOGICAL(ag_sel);            ///< selected for the agent statistics

DB_KEY(agcod, {ag_cod});
DB_TAG(agent, {ag_cod});

} // namespace orbelin::agpx
