#pragma once

#include "platform/db/declare.h"

/// The standard operations of a claims dossier's calculation, in euro. Amounts and counts are kept as the text that
/// goes back out.
namespace orbelin::dosauxst {

DB_TABLE(dosauxst);
DB_TEXT(au_dossier, 6);
DB_TEXT(au_det, 6);
DB_TEXT(au_bewerking, 3); ///< operation code
DB_TEXT(au_index, 4);     ///< part index
DB_TEXT(au_ae, 8);        ///< labour units
DB_TEXT(au_prae, 12);     ///< price per labour unit; empty when none was sent
DB_TEXT(au_prperc, 6);    ///< price percentage
DB_TEXT(au_sleet, 3);     ///< wear
DB_TEXT(au_prond, 12);    ///< part price

DB_KEY(code, {au_dossier, au_det});
DB_TAG(au_dossier, {au_dossier});

} // namespace orbelin::dosauxst
