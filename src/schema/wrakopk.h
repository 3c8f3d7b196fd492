#pragma once

#include "platform/db/declare.h"

/// The offers of wreck buyers for a claims dossier's vehicle, one row per offer.
namespace orbelin::wrakopk {

DB_TABLE(wrakopk);
DB_TEXT(ok_dossier, 6);
DB_TEXT(ok_det, 6);
DB_TEXT(ok_offnrinform, 3); ///< the offer's number at the platform
DB_DATE(ok_uitgifte);
DB_DATE(ok_geldig);
DB_TEXT(ok_offuur, 5);   ///< "hh:mm"
DB_TEXT(ok_informnr, 9); ///< the buyer's affiliation number
DB_TEXT(ok_relatie, 6);  ///< the buyer, when `relaties` knows that number
DB_TEXT(ok_rlnaam, 30);
DB_TEXT(ok_rlstraat, 30);
DB_TEXT(ok_rlpnr, 4);
DB_TEXT(ok_rlwpl, 25);
DB_TEXT(ok_rltel, 10);
DB_TEXT(ok_aanmerkingen, 35);
DB_NUMBER(ok_waarde, 10, 2);
DB_TEXT(ok_declas, 1);
DB_TEXT(ok_meld, 1);
DB_TEXT(ok_mge, 1);

DB_KEY(code, {ok_dossier, ok_det});
DB_TAG(dosinf, {ok_dossier, ok_offnrinform});

} // namespace orbelin::wrakopk
