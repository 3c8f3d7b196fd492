#pragma once

#include "platform/db/declare.h"

#include <array>

/// A customer's own price rules: fixed prices ("K") and discount ranges ("S"). Rules may overlap or repeat. A row can
/// also hold the six price tiers of a made-to-order product.
namespace orbelin::f_klprz {

DB_TABLE(f_klprz);
DB_TEXT(kp_code, 1);        ///< "K" fixed price, "S" discount range
DB_TEXT(kp_klt, 6);         ///< customer
DB_TEXT(kp_vangrc, 3);      ///< article group
DB_TEXT(kp_vanart, 25);     ///< the article, or the first of the range; empty is the whole group
DB_TEXT(kp_totart, 25);     ///< last article of the range
DB_NUMBER(kp_kort, 5, 2);   ///< discount %
DB_NUMBER(kp_verh, 5, 2);   ///< markup % on the net purchase price
DB_NUMBER(kp_prijs, 14, 4); ///< fixed selling price
DB_NUMBER(kp_marge, 12, 2); ///< margin % of that price over ar_akp
DB_LOGICAL(kp_geenmarge);   ///< the margin could not be computed: recomputing leaves the price alone
DB_DATE(kp_datvk);          ///< last sale at the fixed price
DB_TEXT(kp_info, 100);      ///< information shown with the price

// Price tiers
DB_TEXT(kp_product, 25);      ///< made-to-order product
DB_TEXT(kp_munt, 6);          ///< currency of the tiers
DB_NUMBER(kp_van1, 13, 3);    ///< starting quantity of tier 1
DB_NUMBER(kp_van2, 13, 3);    ///< starting quantity of tier 2
DB_NUMBER(kp_van3, 13, 3);    ///< starting quantity of tier 3
DB_NUMBER(kp_van4, 13, 3);    ///< starting quantity of tier 4
DB_NUMBER(kp_van5, 13, 3);    ///< starting quantity of tier 5
DB_NUMBER(kp_van6, 13, 3);    ///< starting quantity of tier 6
DB_NUMBER(kp_opsw1, 14, 4);   ///< start-up cost of tier 1, switch customers
DB_NUMBER(kp_opsw2, 14, 4);   ///< start-up cost of tier 2, switch customers
DB_NUMBER(kp_opsw3, 14, 4);   ///< start-up cost of tier 3, switch customers
DB_NUMBER(kp_opsw4, 14, 4);   ///< start-up cost of tier 4, switch customers
DB_NUMBER(kp_opsw5, 14, 4);   ///< start-up cost of tier 5, switch customers
DB_NUMBER(kp_opsw6, 14, 4);   ///< start-up cost of tier 6, switch customers
DB_NUMBER(kp_opkl1, 14, 4);   ///< start-up cost of tier 1, other customers
DB_NUMBER(kp_opkl2, 14, 4);   ///< start-up cost of tier 2, other customers
DB_NUMBER(kp_opkl3, 14, 4);   ///< start-up cost of tier 3, other customers
DB_NUMBER(kp_opkl4, 14, 4);   ///< start-up cost of tier 4, other customers
DB_NUMBER(kp_opkl5, 14, 4);   ///< start-up cost of tier 5, other customers
DB_NUMBER(kp_opkl6, 14, 4);   ///< start-up cost of tier 6, other customers
DB_NUMBER(kp_toolsw1, 14, 4); ///< tooling cost of tier 1, switch customers
DB_NUMBER(kp_toolsw2, 14, 4); ///< tooling cost of tier 2, switch customers
DB_NUMBER(kp_toolsw3, 14, 4); ///< tooling cost of tier 3, switch customers
DB_NUMBER(kp_toolsw4, 14, 4); ///< tooling cost of tier 4, switch customers
DB_NUMBER(kp_toolsw5, 14, 4); ///< tooling cost of tier 5, switch customers
DB_NUMBER(kp_toolsw6, 14, 4); ///< tooling cost of tier 6, switch customers
DB_NUMBER(kp_toolkl1, 14, 4); ///< tooling cost of tier 1, other customers
DB_NUMBER(kp_toolkl2, 14, 4); ///< tooling cost of tier 2, other customers
DB_NUMBER(kp_toolkl3, 14, 4); ///< tooling cost of tier 3, other customers
DB_NUMBER(kp_toolkl4, 14, 4); ///< tooling cost of tier 4, other customers
DB_NUMBER(kp_toolkl5, 14, 4); ///< tooling cost of tier 5, other customers
DB_NUMBER(kp_toolkl6, 14, 4); ///< tooling cost of tier 6, other customers
DB_NUMBER(kp_ehpsw1, 14, 4);  ///< unit price of tier 1, switch customers
DB_NUMBER(kp_ehpsw2, 14, 4);  ///< unit price of tier 2, switch customers
DB_NUMBER(kp_ehpsw3, 14, 4);  ///< unit price of tier 3, switch customers
DB_NUMBER(kp_ehpsw4, 14, 4);  ///< unit price of tier 4, switch customers
DB_NUMBER(kp_ehpsw5, 14, 4);  ///< unit price of tier 5, switch customers
DB_NUMBER(kp_ehpsw6, 14, 4);  ///< unit price of tier 6, switch customers
DB_NUMBER(kp_ehpkl1, 14, 4);  ///< unit price of tier 1, other customers
DB_NUMBER(kp_ehpkl2, 14, 4);  ///< unit price of tier 2, other customers
DB_NUMBER(kp_ehpkl3, 14, 4);  ///< unit price of tier 3, other customers
DB_NUMBER(kp_ehpkl4, 14, 4);  ///< unit price of tier 4, other customers
DB_NUMBER(kp_ehpkl5, 14, 4);  ///< unit price of tier 5, other customers
DB_NUMBER(kp_ehpkl6, 14, 4);  ///< unit price of tier 6, other customers
DB_NUMBER(kp_korsw1, 5, 2);   ///< discount % of tier 1, switch customers
DB_NUMBER(kp_korsw2, 5, 2);   ///< discount % of tier 2, switch customers
DB_NUMBER(kp_korsw3, 5, 2);   ///< discount % of tier 3, switch customers
DB_NUMBER(kp_korsw4, 5, 2);   ///< discount % of tier 4, switch customers
DB_NUMBER(kp_korsw5, 5, 2);   ///< discount % of tier 5, switch customers
DB_NUMBER(kp_korsw6, 5, 2);   ///< discount % of tier 6, switch customers
DB_NUMBER(kp_korkl1, 5, 2);   ///< discount % of tier 1, other customers
DB_NUMBER(kp_korkl2, 5, 2);   ///< discount % of tier 2, other customers
DB_NUMBER(kp_korkl3, 5, 2);   ///< discount % of tier 3, other customers
DB_NUMBER(kp_korkl4, 5, 2);   ///< discount % of tier 4, other customers
DB_NUMBER(kp_korkl5, 5, 2);   ///< discount % of tier 5, other customers
DB_NUMBER(kp_korkl6, 5, 2);   ///< discount % of tier 6, other customers

DB_TAG(artikel, {kp_code, kp_klt, kp_vangrc, kp_vanart});
DB_TAG(klant, {kp_code, kp_klt, kp_vangrc, kp_vanart});
DB_TAG(klt, {kp_klt});
DB_TAG(munt, {kp_product, kp_klt, kp_munt});

// The numbered fields in their order
inline constexpr std::array kp_van_n{&kp_van1, &kp_van2, &kp_van3, &kp_van4, &kp_van5, &kp_van6};
inline constexpr std::array kp_opsw_n{&kp_opsw1, &kp_opsw2, &kp_opsw3, &kp_opsw4, &kp_opsw5, &kp_opsw6};
inline constexpr std::array kp_opkl_n{&kp_opkl1, &kp_opkl2, &kp_opkl3, &kp_opkl4, &kp_opkl5, &kp_opkl6};
inline constexpr std::array kp_toolsw_n{&kp_toolsw1, &kp_toolsw2, &kp_toolsw3, &kp_toolsw4, &kp_toolsw5, &kp_toolsw6};
inline constexpr std::array kp_toolkl_n{&kp_toolkl1, &kp_toolkl2, &kp_toolkl3, &kp_toolkl4, &kp_toolkl5, &kp_toolkl6};
inline constexpr std::array kp_ehpsw_n{&kp_ehpsw1, &kp_ehpsw2, &kp_ehpsw3, &kp_ehpsw4, &kp_ehpsw5, &kp_ehpsw6};
inline constexpr std::array kp_ehpkl_n{&kp_ehpkl1, &kp_ehpkl2, &kp_ehpkl3, &kp_ehpkl4, &kp_ehpkl5, &kp_ehpkl6};
inline constexpr std::array kp_korsw_n{&kp_korsw1, &kp_korsw2, &kp_korsw3, &kp_korsw4, &kp_korsw5, &kp_korsw6};
inline constexpr std::array kp_korkl_n{&kp_korkl1, &kp_korkl2, &kp_korkl3, &kp_korkl4, &kp_korkl5, &kp_korkl6};

} // namespace orbelin::f_klprz
