#pragma once

#include "platform/db/declare.h"

#include <array>

/// Supplier articles: one row per supplier that sells an article, with that supplier's price and quantity zones.
namespace orbelin::f_larpx {

DB_TABLE(f_larpx);
DB_TEXT(lar_grc, 3);         ///< article group
DB_TEXT(lar_cod, 25);        ///< article code
DB_TEXT(lar_det, 6);         ///< row number within the article, in steps of 20
DB_TEXT(lar_key, 34);        ///< group + code + row number as one text
DB_TEXT(lar_lev, 6);         ///< supplier
DB_TEXT(lar_levnam, 30);     ///< the supplier's name
DB_TEXT(lar_ref, 25);        ///< the supplier's own reference
DB_TEXT(lar_munt, 6);        ///< currency of lar_akpvv
DB_NUMBER(lar_akpvv, 14, 4); ///< gross price in that currency
DB_NUMBER(lar_btp, 14, 4);   ///< gross price in the standard currency
DB_NUMBER(lar_kor, 5, 2);    ///< discount %
DB_NUMBER(lar_kor1, 5, 2);   ///< extra discount % of zone 1
DB_NUMBER(lar_kor2, 5, 2);   ///< extra discount % of zone 2
DB_NUMBER(lar_kor3, 5, 2);   ///< extra discount % of zone 3
DB_NUMBER(lar_kor4, 5, 2);   ///< extra discount % of zone 4
DB_NUMBER(lar_kor5, 5, 2);   ///< extra discount % of zone 5
DB_NUMBER(lar_hoev1, 8, 2);  ///< minimum quantity of zone 1
DB_NUMBER(lar_hoev2, 8, 2);  ///< minimum quantity of zone 2
DB_NUMBER(lar_hoev3, 8, 2);  ///< minimum quantity of zone 3
DB_NUMBER(lar_hoev4, 8, 2);  ///< minimum quantity of zone 4
DB_NUMBER(lar_hoev5, 8, 2);  ///< minimum quantity of zone 5
DB_NUMBER(lar_ntp, 14, 4);   ///< net price
DB_LOGICAL(lar_gem);         ///< counts for the article's mean prices
DB_TEXT(lar_ake, 6);         ///< purchase unit
DB_TEXT(lar_vpe, 25);        ///< packing quantity, as text
DB_TEXT(lar_karton, 25);     ///< carton quantity, as text
DB_NUMBER(lar_nwakp, 14, 4); ///< new gross price waiting to be applied; 0 is none
DB_NUMBER(lar_nwkor, 5, 2);  ///< new discount % waiting to be applied; 0 is none
DB_NUMBER(lar_ltakp, 14, 4); ///< net price of the last receipt
DB_DATE(lar_akdat);          ///< date of the last receipt
DB_NUMBER(lar_fil, 6, 0);    ///< increase code from a price file
DB_NUMBER(lar_prom, 6, 0);   ///< promotion code from a price file
DB_LOGICAL(lar_koper);       ///< copper mark
DB_NUMBER(lar_vkp, 14, 4);   ///< the supplier's selling price from a price file

DB_KEY(larcod, {lar_grc, lar_cod, lar_det});
DB_TAG(artikel, {lar_grc, lar_cod, lar_det});
DB_TAG(larart, {lar_grc, lar_cod, lar_det});
DB_TAG(largrc, {lar_grc, lar_cod, lar_det});
DB_TAG(larartcod, {lar_cod});
DB_TAG(larlev, {lar_grc, lar_cod, lar_lev});
DB_TAG(larlevart, {lar_lev, lar_grc, lar_cod});
DB_TAG(larlevcod, {lar_lev, lar_cod});
DB_TAG(larlefref, {lar_lev, upper(lar_ref)});
DB_TAG(ref, {upper(lar_ref)});

// The numbered fields in their order
inline constexpr std::array lar_kor_n{&lar_kor1, &lar_kor2, &lar_kor3, &lar_kor4, &lar_kor5};
inline constexpr std::array lar_hoev_n{&lar_hoev1, &lar_hoev2, &lar_hoev3, &lar_hoev4, &lar_hoev5};

} // namespace orbelin::f_larpx
