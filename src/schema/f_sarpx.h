#pragma once

#include "platform/db/declare.h"

/// The parts of compositions. A composite article names its composition in ar_link.
namespace orbelin::f_sarpx {

DB_TABLE(f_sarpx);
DB_TEXT(sar_cod, 20);       ///< link code of the composition
DB_TEXT(sar_lnr, 6);        ///< line number within it
DB_TEXT(sar_grc, 3);        ///< article group of the part
DB_TEXT(sar_art, 25);       ///< article code of the part
DB_TEXT(sar_trefcode, 25);  ///< reference of a part that is no article
DB_TEXT(sar_omn, 42);       ///< text printed under the composite
DB_TEXT(sar_vke, 6);        ///< unit
DB_NUMBER(sar_aant, 13, 3); ///< quantity per composite
DB_NUMBER(sar_akp, 14, 4);  ///< purchase price of one part
DB_NUMBER(sar_toeb, 14, 4); ///< accessories amount of one part
DB_NUMBER(sar_mon, 10, 2);  ///< assembly minutes of one part
DB_TEXT(sar_munt, 6);       ///< currency of the amounts; empty is the standard currency
DB_LOGICAL(sar_prtoeb);     ///< its price counts as accessories
DB_TEXT(sar_link, 20);      ///< link code when the part is itself composed
DB_LOGICAL(sar_sam);        ///< the part's article is a composite
DB_LOGICAL(sar_afddet);     ///< print the sub-composition's parts
DB_LOGICAL(sar_afdpr);      ///< print their prices

DB_KEY(code, {sar_cod, sar_lnr});
DB_TAG(linkcode, {sar_cod});
DB_TAG(artikel, {sar_grc, sar_art});

} // namespace orbelin::f_sarpx
