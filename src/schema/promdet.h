#pragma once

#include "platform/db/declare.h"

#include <array>

/// The articles of the supplier promotions.
namespace orbelin::promdet {

DB_TABLE(promdet);
DB_TEXT(pd_code, 6);         ///< promotion code
DB_TEXT(pd_grc, 3);          ///< article group
DB_TEXT(pd_art, 25);         ///< article code
DB_TEXT(pd_oms, 42);         ///< the article's description when it was added
DB_NUMBER(pd_hoev1, 8, 2);   ///< minimum quantity of zone 1; 0 is unused
DB_NUMBER(pd_hoev2, 8, 2);   ///< minimum quantity of zone 2; 0 is unused
DB_NUMBER(pd_hoev3, 8, 2);   ///< minimum quantity of zone 3; 0 is unused
DB_NUMBER(pd_hoev4, 8, 2);   ///< minimum quantity of zone 4; 0 is unused
DB_NUMBER(pd_hoev5, 8, 2);   ///< minimum quantity of zone 5; 0 is unused
DB_NUMBER(pd_kor1, 5, 2);    ///< discount % of zone 1
DB_NUMBER(pd_kor2, 5, 2);    ///< discount % of zone 2
DB_NUMBER(pd_kor3, 5, 2);    ///< discount % of zone 3
DB_NUMBER(pd_kor4, 5, 2);    ///< discount % of zone 4
DB_NUMBER(pd_kor5, 5, 2);    ///< discount % of zone 5
DB_NUMBER(pd_kor, 5, 2);     ///< discount % below every zone
DB_NUMBER(pd_prijs1, 14, 4); ///< price of zone 1
DB_NUMBER(pd_prijs2, 14, 4); ///< price of zone 2
DB_NUMBER(pd_prijs3, 14, 4); ///< price of zone 3
DB_NUMBER(pd_prijs4, 14, 4); ///< price of zone 4
DB_NUMBER(pd_prijs5, 14, 4); ///< price of zone 5
DB_NUMBER(pd_prijs, 14, 4);  ///< price below every zone; 0 is none
DB_NUMBER(pd_per, 13, 3);    ///< quantity that earns one block of points
DB_NUMBER(pd_punten, 10, 0); ///< points per block

DB_KEY(code, {pd_code, pd_grc, pd_art});
DB_TAG(arcod, {pd_grc, pd_art});
DB_TAG(groep, {pd_code, pd_grc, pd_art});
DB_TAG(art, {pd_code, pd_art});
DB_TAG(oms, {pd_code, upper(pd_oms)});

// The numbered fields in their order
inline constexpr std::array pd_hoev_n{&pd_hoev1, &pd_hoev2, &pd_hoev3, &pd_hoev4, &pd_hoev5};
inline constexpr std::array pd_kor_n{&pd_kor1, &pd_kor2, &pd_kor3, &pd_kor4, &pd_kor5};
inline constexpr std::array pd_prijs_n{&pd_prijs1, &pd_prijs2, &pd_prijs3, &pd_prijs4, &pd_prijs5};

} // namespace orbelin::promdet
