#pragma once

#include "platform/db/declare.h"

/// The second table of a claims dossier, under the same code: how the claims platform knows the dossier.
namespace orbelin::dossiers2 {

DB_TABLE(dossiers2);
DB_TEXT(ds_code, 6);
DB_TEXT(ds_utaal, 1);              ///< the dossier's language: "N", "F", "E", "D" or empty
DB_TEXT(ds_ibstexp, 1);            ///< "E" expertise, "B" estimate
DB_NUMBER(ds_uinformopdrnr, 7, 0); ///< the platform's assignment number; 0 none yet
DB_NUMBER(ds_wdbesteknr, 7, 0);    ///< an outside estimate to be read onto this expertise; 0 none
DB_TEXT(ds_idosnrdesinf, 20);      ///< the dossier number under which the platform knows the dossier
DB_DATE(ds_udateindeexp);          ///< the expertise ended on
DB_DATE(ds_baanvraag);             ///< payment of the wreck requested
DB_DATE(ds_bbetaling);             ///< payment of the wreck made
DB_LOGICAL(ds_woffav);             ///< wreck-buyer offers requested

DB_KEY(code, {ds_code});
DB_TAG(inform, {ds_uinformopdrnr});
DB_TAG(wdbestek, {ds_wdbesteknr});
DB_TAG(dosinf, {ds_idosnrdesinf});

} // namespace orbelin::dossiers2
