#pragma once

#include "platform/db/declare.h"

#include <array>

/// Articles: stock items, services, cables and composites. The key is group + code. Amounts are in the standard
/// currency.
namespace orbelin::f_arpx {

DB_TABLE(f_arpx, db::Deleted::Kept);

// Identity and descriptions
DB_TEXT(ar_grc, 3);      ///< article group
DB_TEXT(ar_cod, 25);     ///< article code within the group, upper case
DB_TEXT(ar_fabcode, 25); ///< manufacturer's code
DB_TEXT(ar_barcode, 20); ///< barcode
DB_TEXT(ar_omn, 42);     ///< Dutch description
DB_TEXT(ar_omf, 42);     ///< French description
DB_TEXT(ar_ome, 42);     ///< English description
DB_TEXT(ar_omd, 42);     ///< German description
DB_TEXT(ar_info, 30);    ///< free information
DB_TEXT(ar_merk, 20);    ///< brand, as edited, searched and copied into inventories
DB_TEXT(ar_oldgrc, 3);   ///< group in an earlier numbering
DB_TEXT(ar_oldart, 25);  ///< code in an earlier numbering
DB_TEXT(ar_ref, 25);     ///< reference read from a supplier's price file

// Units
DB_TEXT(ar_nve, 6);       ///< Dutch sales unit
DB_TEXT(ar_fve, 6);       ///< French sales unit
DB_TEXT(ar_eve, 6);       ///< English sales unit
DB_TEXT(ar_dve, 6);       ///< German sales unit
DB_TEXT(ar_ake, 6);       ///< purchase unit
DB_TEXT(ar_verp, 25);     ///< packing quantity, as text
DB_LOGICAL(ar_hoev);      ///< sold by weight and quantity
DB_TEXT(ar_vreh, 6);      ///< unit of second-warehouse movements when sold by weight
DB_NUMBER(ar_gew, 12, 4); ///< weight in kg of one sales unit

// Classification
DB_TEXT(ar_type, 1);          ///< status: "C" current, "U" discontinued, "G" cancelled
DB_LOGICAL(ar_voorraad);      ///< stock article
DB_LOGICAL(ar_bobijn);        ///< sold from numbered cable reels
DB_LOGICAL(ar_bvkp);          ///< composite whose stock and cost come from its parts
DB_TEXT(ar_link, 20);         ///< link code of its composition
DB_TEXT(ar_mat, 6);           ///< material code
DB_NUMBER(ar_prijsbep, 1, 0); ///< purchase basis: 2 is bought per purchase unit
DB_LOGICAL(ar_updstock);      ///< movements change the first-warehouse stock
DB_INITIAL(ar_updstock, true);
DB_LOGICAL(ar_groepskorting2); ///< takes the customer's second group discount

// Accounting and levies
DB_TEXT(ar_btw, 1);       ///< VAT code
DB_TEXT(ar_imp, 6);       ///< sales account
DB_TEXT(ar_recupel, 6);   ///< first levy; the group's when empty
DB_TEXT(ar_bijdrage2, 6); ///< second levy
DB_TEXT(ar_bijdrage3, 6); ///< third levy
DB_TEXT(ar_progeenh, 6);  ///< programming unit; the group's when empty
DB_TEXT(ar_intra, 8);     ///< intrastat goods code

// Purchase and cost prices
DB_TEXT(ar_lev, 6);           ///< main supplier
DB_NUMBER(ar_akp, 14, 4);     ///< mean net purchase price
DB_NUMBER(ar_vkp, 14, 4);     ///< mean gross purchase price
DB_NUMBER(ar_gak, 14, 4);     ///< weighted average net purchase price
DB_TEXT(ar_munt, 6);          ///< currency of ar_akpvv
DB_NUMBER(ar_akpvv, 14, 4);   ///< gross purchase price without a supplier article
DB_NUMBER(ar_kort, 5, 2);     ///< supplier discount % without a supplier article
DB_NUMBER(ar_convakp, 14, 4); ///< price of one purchase unit
DB_NUMBER(ar_nakp, 14, 4);    ///< purchase price including VAT
DB_NUMBER(ar_bwp, 6, 2);      ///< margin % on ar_gak
DB_NUMBER(ar_prtoe, 14, 4);   ///< accessories amount of a composite
DB_NUMBER(ar_mont, 10, 2);    ///< assembly minutes of a composite

// Selling prices
DB_NUMBER(ar_berek, 1, 0);       ///< price method: 1 gross less discount, 2 net plus markup
DB_TEXT(ar_prgroep, 6);          ///< article price group
DB_NUMBER(ar_vkp1, 14, 4);       ///< computed price of category 1
DB_NUMBER(ar_vkp2, 14, 4);       ///< computed price of category 2
DB_NUMBER(ar_vkp3, 14, 4);       ///< computed price of category 3
DB_NUMBER(ar_vkp4, 14, 4);       ///< computed price of category 4
DB_NUMBER(ar_vkp5, 14, 4);       ///< computed price of category 5
DB_NUMBER(ar_vkp6, 14, 4);       ///< computed price of category 6
DB_NUMBER(ar_vkp7, 14, 4);       ///< computed price of category 7
DB_NUMBER(ar_vkp8, 14, 4);       ///< computed price of category 8
DB_NUMBER(ar_vkp9, 14, 4);       ///< computed price of category 9
DB_NUMBER(ar_avkp1, 14, 4);      ///< fixed price of category 1
DB_NUMBER(ar_avkp2, 14, 4);      ///< fixed price of category 2
DB_NUMBER(ar_avkp3, 14, 4);      ///< fixed price of category 3
DB_NUMBER(ar_avkp4, 14, 4);      ///< fixed price of category 4
DB_NUMBER(ar_avkp5, 14, 4);      ///< fixed price of category 5
DB_NUMBER(ar_avkp6, 14, 4);      ///< fixed price of category 6
DB_NUMBER(ar_avkp7, 14, 4);      ///< fixed price of category 7
DB_NUMBER(ar_avkp8, 14, 4);      ///< fixed price of category 8
DB_NUMBER(ar_avkp9, 14, 4);      ///< fixed price of category 9
DB_NUMBER(ar_kor1, 5, 2);        ///< extra discount % of zone 1
DB_NUMBER(ar_kor2, 5, 2);        ///< extra discount % of zone 2
DB_NUMBER(ar_kor3, 5, 2);        ///< extra discount % of zone 3
DB_NUMBER(ar_kor4, 5, 2);        ///< extra discount % of zone 4
DB_NUMBER(ar_kor5, 5, 2);        ///< extra discount % of zone 5
DB_NUMBER(ar_hoev1, 8, 2);       ///< minimum quantity of zone 1
DB_NUMBER(ar_hoev2, 8, 2);       ///< minimum quantity of zone 2
DB_NUMBER(ar_hoev3, 8, 2);       ///< minimum quantity of zone 3
DB_NUMBER(ar_hoev4, 8, 2);       ///< minimum quantity of zone 4
DB_NUMBER(ar_hoev5, 8, 2);       ///< minimum quantity of zone 5
DB_NUMBER(ar_richtprijs, 14, 4); ///< advised price

// Copper and preflex
DB_TEXT(ar_kopgr, 1);          ///< copper group
DB_TEXT(ar_flexgr, 1);         ///< preflex group
DB_NUMBER(ar_kopcoef, 6, 2);   ///< coefficient of that group
DB_NUMBER(ar_kopgew, 10, 2);   ///< copper weight in kg per km
DB_NUMBER(ar_bkopkoers, 5, 2); ///< base rate
DB_NUMBER(ar_basisakp, 14, 4); ///< purchase price at the base rate
DB_NUMBER(ar_kopkoers, 5, 2);  ///< rate at which the price was last computed
DB_NUMBER(ar_koper, 10, 2);    ///< copper weight given to an article made from a composition

// Stock
DB_NUMBER(ar_vor, 13, 3);    ///< stock in the first warehouse
DB_NUMBER(ar_vor2, 13, 3);   ///< stock in the second warehouse
DB_NUMBER(ar_ilb, 13, 3);    ///< on order at suppliers
DB_NUMBER(ar_ibo, 13, 3);    ///< reserved by open customer orders
DB_NUMBER(ar_ibosam, 13, 3); ///< needed for composites, during a purchase proposal
DB_NUMBER(ar_min, 13, 3);    ///< minimum stock
DB_NUMBER(ar_max, 13, 3);    ///< maximum stock
DB_NUMBER(ar_rotatie, 2, 0); ///< rotation period in months; the group's when 0
DB_TEXT(ar_magazijn, 20);    ///< location in the first warehouse
DB_TEXT(ar_magazijn2, 20);   ///< location in the second warehouse

// Audit
DB_DATE(ar_datc);       ///< created on
DB_TEXT(ar_creatie, 3); ///< created by
DB_DATE(ar_datw);       ///< last changed on
DB_TEXT(ar_wijzig, 3);  ///< last changed by
DB_DATE(ar_datv);       ///< last sold on

DB_KEY(arcod, {ar_grc, ar_cod});
DB_TAG(artikel, {ar_grc, ar_cod});
DB_TAG(gromn, {ar_grc, upper(ar_omn)});
DB_TAG(grfabcode, {ar_grc, upper(ar_fabcode)});
DB_TAG(fabcode, {upper(ar_fabcode)});
DB_TAG(arart, {ar_cod});
DB_TAG(aromn, {upper(ar_omn)});
DB_TAG(vrgromn, {ar_grc, upper(ar_omn)}, ar_voorraad);
DB_TAG(vrarcod, {ar_grc, ar_cod}, ar_voorraad);
DB_TAG(vrgrfabcod, {ar_grc, upper(ar_fabcode)}, ar_voorraad);
DB_TAG(vrfabcode, {upper(ar_fabcode)}, ar_voorraad);
DB_TAG(vrarart, {ar_cod}, ar_voorraad);
DB_TAG(vraromn, {upper(ar_omn)}, ar_voorraad);

// The numbered fields in their order
inline constexpr std::array ar_vkp_n{&ar_vkp1, &ar_vkp2, &ar_vkp3, &ar_vkp4, &ar_vkp5,
                                     &ar_vkp6, &ar_vkp7, &ar_vkp8, &ar_vkp9};
inline constexpr std::array ar_avkp_n{&ar_avkp1, &ar_avkp2, &ar_avkp3, &ar_avkp4, &ar_avkp5,
                                      &ar_avkp6, &ar_avkp7, &ar_avkp8, &ar_avkp9};
inline constexpr std::array ar_kor_n{&ar_kor1, &ar_kor2, &ar_kor3, &ar_kor4, &ar_kor5};
inline constexpr std::array ar_hoev_n{&ar_hoev1, &ar_hoev2, &ar_hoev3, &ar_hoev4, &ar_hoev5};

} // namespace orbelin::f_arpx
