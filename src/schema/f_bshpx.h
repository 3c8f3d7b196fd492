#pragma once

#include "platform/db/declare.h"

/// Purchase order headers.
namespace orbelin::f_bshpx {

DB_TABLE(f_bshpx, db::Deleted::Kept);
DB_TEXT(bh_nr, 8);                    ///< order number, series "BST"
DB_TEXT(bh_lev, 6);                   ///< supplier
DB_TEXT(bh_levnaam, 30);              ///< the supplier's name
DB_TEXT(bh_tav, 40);                  ///< for the attention of
DB_TEXT(bh_taal, 1);                  ///< language
DB_TEXT(bh_munt, 6);                  ///< currency
DB_TEXT(bh_mntafk, 3);                ///< its abbreviation
DB_LOGICAL(bh_prz);                   ///< print the prices
DB_TEXT(bh_bvw, 6);                   ///< payment terms
DB_TEXT(bh_lvw, 6);                   ///< delivery terms
DB_TEXT(bh_lanaam, 30);               ///< delivery address: name
DB_TEXT(bh_lastraat, 30);             ///< its street
DB_TEXT(bh_lapnr, 5);                 ///< its postcode
DB_TEXT(bh_lawpl, 30);                ///< its town
DB_TEXT(bh_ref, 50);                  ///< our reference
DB_TEXT(bh_pj, 8);                    ///< project
DB_MEMO(bh_tekst);                    ///< fixed text
DB_DATE(bh_datc);                     ///< created on, which dates its prices
DB_DATE(bh_dat);                      ///< last printed on
DB_TEXT(bh_opmaak, 3);                ///< user who made it
DB_NUMBER(bh_gevdd, 2, 0);            ///< desired delivery day
DB_NUMBER(bh_gevww, 2, 0);            ///< desired delivery month
DB_NUMBER(bh_gevjj, 4, 0);            ///< desired delivery year
DB_NUMBER(bh_soort, 1, 0);            ///< 0 or 1 ordinary, 2 call-off, 3 direct delivery
DB_TEXT(bh_afd, 1);                   ///< "*" once printed
DB_LOGICAL(bh_afboek);                ///< goods were received on it, which ends editing
DB_NUMBER(bh_afroepnr, 6, 0);         ///< call-off number
DB_LOGICAL(bh_detail);                ///< has lines
DB_TEXT(bh_interv, 8);                ///< intervention
DB_TEXT(bh_klacht, 8);                ///< complaint
DB_LOGICAL(bh_referentie_bestelling); ///< never counts as on order in the central stock

DB_KEY(bhnr, {bh_nr});
DB_TAG(lev, {bh_lev, bh_nr});
DB_TAG(opv, {upper(bh_levnaam)});

} // namespace orbelin::f_bshpx
