#pragma once

#include "platform/db/declare.h"

/// Article price groups: the mark-up on the purchase price for each customer price category.
namespace orbelin::f_artpg {

DB_TABLE(f_artpg, db::Deleted::Kept);
DB_TEXT(ap_cod, 6);        ///< code
DB_TEXT(ap_oms, 18);       ///< description
DB_NUMBER(ap_verh1, 5, 2); ///< mark-up percentage of category 1
DB_NUMBER(ap_verh2, 5, 2); ///< mark-up percentage of category 2
DB_NUMBER(ap_verh3, 5, 2); ///< mark-up percentage of category 3
DB_NUMBER(ap_verh4, 5, 2); ///< mark-up percentage of category 4
DB_NUMBER(ap_verh5, 5, 2); ///< mark-up percentage of category 5
DB_NUMBER(ap_verh6, 5, 2); ///< mark-up percentage of category 6
DB_NUMBER(ap_verh7, 5, 2); ///< mark-up percentage of category 7
DB_NUMBER(ap_verh8, 5, 2); ///< mark-up percentage of category 8
DB_NUMBER(ap_verh9, 5, 2); ///< mark-up percentage of category 9
DB_TEXT(ap_for1, 1);       ///< basis of category 1: "A" purchase price, "G" its average
DB_TEXT(ap_for2, 1);       ///< basis of category 2: "A" purchase price, "G" its average
DB_TEXT(ap_for3, 1);       ///< basis of category 3: "A" purchase price, "G" its average
DB_TEXT(ap_for4, 1);       ///< basis of category 4: "A" purchase price, "G" its average
DB_TEXT(ap_for5, 1);       ///< basis of category 5: "A" purchase price, "G" its average
DB_TEXT(ap_for6, 1);       ///< basis of category 6: "A" purchase price, "G" its average
DB_TEXT(ap_for7, 1);       ///< basis of category 7: "A" purchase price, "G" its average
DB_TEXT(ap_for8, 1);       ///< basis of category 8: "A" purchase price, "G" its average
DB_TEXT(ap_for9, 1);       ///< basis of category 9: "A" purchase price, "G" its average

DB_KEY(prijsgroep, {ap_cod});

} // namespace orbelin::f_artpg
