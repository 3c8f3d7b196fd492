#pragma once

#include "platform/db/declare.h"

#include <array>

/// The articles of the customer promotions.
namespace orbelin::tmpkordt {

DB_TABLE(tmpkordt);
DB_TEXT(td_code, 6);         ///< promotion code
DB_TEXT(td_grc, 3);          ///< article group
DB_TEXT(td_art, 25);         ///< article code
DB_TEXT(td_oms, 42);         ///< the article's description when it was added
DB_NUMBER(td_hoev1, 8, 2);   ///< minimum quantity of zone 1; 0 is unused
DB_NUMBER(td_hoev2, 8, 2);   ///< minimum quantity of zone 2; 0 is unused
DB_NUMBER(td_hoev3, 8, 2);   ///< minimum quantity of zone 3; 0 is unused
DB_NUMBER(td_hoev4, 8, 2);   ///< minimum quantity of zone 4; 0 is unused
DB_NUMBER(td_hoev5, 8, 2);   ///< minimum quantity of zone 5; 0 is unused
DB_NUMBER(td_kor1, 5, 2);    ///< discount % of zone 1
DB_NUMBER(td_kor2, 5, 2);    ///< discount % of zone 2
DB_NUMBER(td_kor3, 5, 2);    ///< discount % of zone 3
DB_NUMBER(td_kor4, 5, 2);    ///< discount % of zone 4
DB_NUMBER(td_kor5, 5, 2);    ///< discount % of zone 5
DB_NUMBER(td_kor, 5, 2);     ///< discount % below every zone
DB_NUMBER(td_prijs1, 14, 4); ///< price of zone 1
DB_NUMBER(td_prijs2, 14, 4); ///< price of zone 2
DB_NUMBER(td_prijs3, 14, 4); ///< price of zone 3
DB_NUMBER(td_prijs4, 14, 4); ///< price of zone 4
DB_NUMBER(td_prijs5, 14, 4); ///< price of zone 5
DB_NUMBER(td_prijs, 14, 4);  ///< price below every zone; 0 is none

DB_KEY(code, {td_code, td_grc, td_art});
DB_TAG(arcod, {td_grc, td_art});
DB_TAG(groep, {td_code, td_grc, td_art});
DB_TAG(art, {td_code, td_art});
DB_TAG(oms, {td_code, upper(td_oms)});

// The numbered fields in their order
inline constexpr std::array td_hoev_n{&td_hoev1, &td_hoev2, &td_hoev3, &td_hoev4, &td_hoev5};
inline constexpr std::array td_kor_n{&td_kor1, &td_kor2, &td_kor3, &td_kor4, &td_kor5};
inline constexpr std::array td_prijs_n{&td_prijs1, &td_prijs2, &td_prijs3, &td_prijs4, &td_prijs5};

} // namespace orbelin::tmpkordt
