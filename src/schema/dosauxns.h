#pragma once

#include "platform/db/declare.h"

/// The non-standard operations of a claims dossier's calculation, in euro. Amounts and counts are kept as the text
/// that goes back out.
namespace orbelin::dosauxns {

DB_TABLE(dosauxns);
DB_TEXT(au_dossier, 6);
DB_TEXT(au_det, 6);
DB_TEXT(au_bewerking, 3); ///< operation code
DB_TEXT(au_index, 4);     ///< part index
DB_TEXT(au_ae, 8);        ///< labour units
DB_TEXT(au_oms, 19);
DB_TEXT(au_ref, 15);   ///< part reference
DB_TEXT(au_sleet, 3);  ///< wear
DB_TEXT(au_aeklas, 1); ///< labour class
DB_TEXT(au_prijs, 12);

DB_KEY(code, {au_dossier, au_det});
DB_TAG(au_dossier, {au_dossier});

} // namespace orbelin::dosauxns
