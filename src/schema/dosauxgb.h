#pragma once

#include "platform/db/declare.h"

/// The global codes of a claims dossier's calculation, in euro. Amounts are kept as the text that goes back out.
namespace orbelin::dosauxgb {

DB_TABLE(dosauxgb);
DB_TEXT(au_dossier, 6);
DB_TEXT(au_det, 6);
DB_TEXT(au_code, 2);
DB_TEXT(au_waarde, 14);

DB_KEY(code, {au_dossier, au_det});
DB_TAG(au_dossier, {au_dossier});

} // namespace orbelin::dosauxgb
