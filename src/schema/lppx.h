#pragma once

#include "platform/db/declare.h"

/// The last three sales of an article to a customer. Slot 1 is the latest.
namespace orbelin::lppx {

DB_TABLE(lppx);
DB_TEXT(lp_klt, 6);            ///< customer
DB_TEXT(lp_grc, 3);            ///< article group
DB_TEXT(lp_art, 25);           ///< article code
DB_DATE(lp_datvk);             ///< date of the latest sale
DB_NUMBER(lp_prijs1, 14, 4);   ///< price of sale 1, in the standard currency
DB_NUMBER(lp_prijs2, 14, 4);   ///< price of sale 2, in the standard currency
DB_NUMBER(lp_prijs3, 14, 4);   ///< price of sale 3, in the standard currency
DB_NUMBER(lp_prijsvv1, 14, 4); ///< price of sale 1, in the document's currency
DB_NUMBER(lp_prijsvv2, 14, 4); ///< price of sale 2, in the document's currency
DB_NUMBER(lp_prijsvv3, 14, 4); ///< price of sale 3, in the document's currency
DB_TEXT(lp_munt1, 6);          ///< currency of sale 1; empty for the standard currency
DB_TEXT(lp_munt2, 6);          ///< currency of sale 2; empty for the standard currency
DB_TEXT(lp_munt3, 6);          ///< currency of sale 3; empty for the standard currency
DB_NUMBER(lp_aant1, 13, 3);    ///< quantity of sale 1
DB_NUMBER(lp_aant2, 13, 3);    ///< quantity of sale 2
DB_NUMBER(lp_aant3, 13, 3);    ///< quantity of sale 3
DB_NUMBER(lp_kort1, 5, 2);     ///< discount percentage of sale 1
DB_NUMBER(lp_kort2, 5, 2);     ///< discount percentage of sale 2
DB_NUMBER(lp_kort3, 5, 2);     ///< discount percentage of sale 3
DB_DATE(lp_dat1);              ///< day on which sale 1 was recorded
DB_DATE(lp_dat2);              ///< day on which sale 2 was recorded
DB_DATE(lp_dat3);              ///< day on which sale 3 was recorded

DB_KEY(code, {lp_klt, lp_grc, lp_art});

} // namespace orbelin::lppx
