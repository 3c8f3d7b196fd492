#pragma once

#include "platform/db/declare.h"

/// The earlier damage cases of a claims dossier's vehicle, as the claims platform lists them.
namespace orbelin::dosschadegv {

DB_TABLE(dosschadegv);
DB_TEXT(sg_dossier, 6);
DB_TEXT(sg_det, 6);
DB_TEXT(sg_opdracht, 7); ///< the earlier case's assignment number
DB_DATE(sg_aanstellingdt);
DB_TEXT(sg_lrelatie, 6); ///< the principal, when `relaties` knows its affiliation number
DB_TEXT(sg_lnaam, 50);
DB_TEXT(sg_mandaat, 2);
DB_TEXT(sg_polis, 14);
DB_TEXT(sg_schadenr, 14);
DB_DATE(sg_schadedat);
DB_TEXT(sg_uitslag, 1);
DB_NUMBER(sg_waarde, 10, 2);
DB_NUMBER(sg_duur, 5, 1);
DB_NUMBER(sg_kmstand, 8, 0);
DB_TEXT(sg_schade, 10);
DB_TEXT(sg_techcontrole, 5);

DB_KEY(code, {sg_dossier, sg_det});

} // namespace orbelin::dosschadegv
