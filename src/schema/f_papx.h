#pragma once

#include "platform/db/declare.h"

#include <array>

/// The list of articles to ask prices for.
namespace orbelin::f_papx {

DB_TABLE(f_papx);
DB_TEXT(pa_grc, 3);        ///< article group; empty for a free reference
DB_TEXT(pa_art, 25);       ///< article code or free reference
DB_TEXT(pa_oms, 42);       ///< description
DB_NUMBER(pa_aant, 13, 3); ///< quantity
DB_TEXT(pa_ake, 6);        ///< unit
DB_TEXT(pa_detail, 6);     ///< line number
DB_TEXT(pa_lev1, 6);       ///< supplier 1 to ask
DB_TEXT(pa_lev2, 6);       ///< supplier 2 to ask
DB_TEXT(pa_lev3, 6);       ///< supplier 3 to ask
DB_TEXT(pa_lev4, 6);       ///< supplier 4 to ask
DB_TEXT(pa_lev5, 6);       ///< supplier 5 to ask
DB_TEXT(pa_pj, 8);         ///< project or quote whose composition gave the line
DB_TEXT(pa_code, 6);       ///< line number within that composition
DB_TEXT(pa_omspj, 30);     ///< description of that project or quote

DB_TAG(code, {pa_grc, pa_art});
DB_TAG(project, {pa_pj, pa_grc, pa_art});
// Two PCs never give one line number; the lines of a composition have none.
DB_UNIQUE(detail, {pa_detail}, pa_detail != "");

// The numbered fields in their order
inline constexpr std::array pa_lev_n{&pa_lev1, &pa_lev2, &pa_lev3, &pa_lev4, &pa_lev5};

} // namespace orbelin::f_papx
