#pragma once

#include "platform/db/declare.h"

/// Cable reels, in the warehouse or out with a customer.
namespace orbelin::bobijn {

DB_TABLE(bobijn);
DB_TEXT(bob_nr, 25);          ///< reel number
DB_TEXT(bob_grc, 3);          ///< article group of its cable
DB_TEXT(bob_art, 25);         ///< article code of its cable
DB_TEXT(bob_det, 6);          ///< row number within the article, in steps of 20
DB_TEXT(bob_typenl, 30);      ///< reel type in Dutch
DB_TEXT(bob_typefr, 30);      ///< reel type in French
DB_TEXT(bob_lev, 6);          ///< supplier
DB_TEXT(bob_lvnam, 30);       ///< the supplier's name
DB_TEXT(bob_plaats, 5);       ///< location
DB_NUMBER(bob_diamet, 10, 2); ///< diameter
DB_NUMBER(bob_prijs, 10, 2);  ///< price of the reel itself
DB_NUMBER(bob_lengte, 13, 3); ///< cable left on it
DB_NUMBER(bob_reserv, 13, 3); ///< length reserved by order lines
DB_DATE(bob_datin);           ///< came in on
DB_DATE(bob_datuit);          ///< went out on; empty while in the warehouse
DB_TEXT(bob_klt, 6);          ///< customer who holds it
DB_TEXT(bob_klnam, 30);       ///< that customer's name

DB_KEY(code, {bob_nr});
DB_UNIQUE(detail, {bob_grc, bob_art, bob_det}, bob_det != "");
DB_TAG(artikel, {bob_grc, bob_art});
DB_TAG(grbobijn, {bob_grc, bob_art});

} // namespace orbelin::bobijn
