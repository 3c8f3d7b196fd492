#pragma once

#include "platform/db/declare.h"

#include <array>

/// Article groups, with the pricing rules that their articles share.
namespace orbelin::f_grpx {

DB_TABLE(f_grpx, db::Deleted::Kept);
DB_TEXT(gr_cod, 3);                     ///< group code, upper case
DB_TEXT(gr_oms, 40);                    ///< description
DB_NUMBER(gr_marge, 5, 2);              ///< minimum margin %
DB_NUMBER(gr_rotatie, 2, 0);            ///< rotation period in months
DB_NUMBER(gr_berek, 1, 0);              ///< price method of new articles
DB_TEXT(gr_recupel, 6);                 ///< first levy of articles without one
DB_TEXT(gr_bijdrage2, 6);               ///< second levy
DB_TEXT(gr_bijdrage3, 6);               ///< third levy
DB_TEXT(gr_progeenh, 6);                ///< programming unit of articles without one
DB_LOGICAL(gr_nafd);                    ///< left out of article lists and labels
DB_LOGICAL(gr_batterij);                ///< holds batteries
DB_LOGICAL(gr_voorkeur);                ///< holds preferred articles
DB_NUMBER(gr_kor1, 5, 2);               ///< discount % on the gross price for category 1
DB_NUMBER(gr_kor2, 5, 2);               ///< discount % on the gross price for category 2
DB_NUMBER(gr_kor3, 5, 2);               ///< discount % on the gross price for category 3
DB_NUMBER(gr_kor4, 5, 2);               ///< discount % on the gross price for category 4
DB_NUMBER(gr_kor5, 5, 2);               ///< discount % on the gross price for category 5
DB_NUMBER(gr_kor6, 5, 2);               ///< discount % on the gross price for category 6
DB_NUMBER(gr_kor7, 5, 2);               ///< discount % on the gross price for category 7
DB_NUMBER(gr_kor8, 5, 2);               ///< discount % on the gross price for category 8
DB_NUMBER(gr_kor9, 5, 2);               ///< discount % on the gross price for category 9
DB_NUMBER(gr_verh1, 5, 2);              ///< markup % on the net price for category 1
DB_NUMBER(gr_verh2, 5, 2);              ///< markup % on the net price for category 2
DB_NUMBER(gr_verh3, 5, 2);              ///< markup % on the net price for category 3
DB_NUMBER(gr_verh4, 5, 2);              ///< markup % on the net price for category 4
DB_NUMBER(gr_verh5, 5, 2);              ///< markup % on the net price for category 5
DB_NUMBER(gr_verh6, 5, 2);              ///< markup % on the net price for category 6
DB_NUMBER(gr_verh7, 5, 2);              ///< markup % on the net price for category 7
DB_NUMBER(gr_verh8, 5, 2);              ///< markup % on the net price for category 8
DB_NUMBER(gr_verh9, 5, 2);              ///< markup % on the net price for category 9
DB_NUMBER(gr_arhoev1, 8, 2);            ///< minimum quantity of zone 1
DB_NUMBER(gr_arhoev2, 8, 2);            ///< minimum quantity of zone 2
DB_NUMBER(gr_arhoev3, 8, 2);            ///< minimum quantity of zone 3
DB_NUMBER(gr_arhoev4, 8, 2);            ///< minimum quantity of zone 4
DB_NUMBER(gr_arhoev5, 8, 2);            ///< minimum quantity of zone 5
DB_NUMBER(gr_arkor1, 5, 2);             ///< extra discount % of zone 1
DB_NUMBER(gr_arkor2, 5, 2);             ///< extra discount % of zone 2
DB_NUMBER(gr_arkor3, 5, 2);             ///< extra discount % of zone 3
DB_NUMBER(gr_arkor4, 5, 2);             ///< extra discount % of zone 4
DB_NUMBER(gr_arkor5, 5, 2);             ///< extra discount % of zone 5
DB_LOGICAL(gr_groep1);                  ///< the zones hold for category 1
DB_LOGICAL(gr_groep2);                  ///< the zones hold for category 2
DB_LOGICAL(gr_groep3);                  ///< the zones hold for category 3
DB_LOGICAL(gr_groep4);                  ///< the zones hold for category 4
DB_LOGICAL(gr_groep5);                  ///< the zones hold for category 5
DB_LOGICAL(gr_groep6);                  ///< the zones hold for category 6
DB_LOGICAL(gr_groep7);                  ///< the zones hold for category 7
DB_LOGICAL(gr_groep8);                  ///< the zones hold for category 8
DB_LOGICAL(gr_groep9);                  ///< the zones hold for category 9
DB_TEXT(gr_lev1, 6);                    ///< supplier 1 of price requests
DB_TEXT(gr_lev2, 6);                    ///< supplier 2 of price requests
DB_TEXT(gr_lev3, 6);                    ///< supplier 3 of price requests
DB_TEXT(gr_lev4, 6);                    ///< supplier 4 of price requests
DB_TEXT(gr_lev5, 6);                    ///< supplier 5 of price requests
DB_NUMBER(gr_punten, 10, 0);            ///< points in the group promotion
DB_LOGICAL(gr_samengesteld);            ///< holds composites
DB_LOGICAL(gr_voorraad_centraal);       ///< its stock lies in the central dossier
DB_TEXT(gr_voorraad_centraal_groep, 3); ///< its group code there

DB_KEY(grcod, {gr_cod});
DB_TAG(groep, {gr_cod});
DB_TAG(groms, {upper(gr_oms)});

// The numbered fields in their order
inline constexpr std::array gr_kor_n{&gr_kor1, &gr_kor2, &gr_kor3, &gr_kor4, &gr_kor5,
                                     &gr_kor6, &gr_kor7, &gr_kor8, &gr_kor9};
inline constexpr std::array gr_verh_n{&gr_verh1, &gr_verh2, &gr_verh3, &gr_verh4, &gr_verh5,
                                      &gr_verh6, &gr_verh7, &gr_verh8, &gr_verh9};
inline constexpr std::array gr_arhoev_n{&gr_arhoev1, &gr_arhoev2, &gr_arhoev3, &gr_arhoev4, &gr_arhoev5};
inline constexpr std::array gr_arkor_n{&gr_arkor1, &gr_arkor2, &gr_arkor3, &gr_arkor4, &gr_arkor5};
inline constexpr std::array gr_groep_n{&gr_groep1, &gr_groep2, &gr_groep3, &gr_groep4, &gr_groep5,
                                       &gr_groep6, &gr_groep7, &gr_groep8, &gr_groep9};
inline constexpr std::array gr_lev_n{&gr_lev1, &gr_lev2, &gr_lev3, &gr_lev4, &gr_lev5};

} // namespace orbelin::f_grpx
