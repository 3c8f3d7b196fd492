#pragma once

#include "platform/db/declare.h"

/// A customer's last three prices and last quote for an article, and his special price or discount on it.
namespace orbelin::f_oprpx {

DB_TABLE(f_oprpx);
DB_TEXT(op_klt, 6);                 ///< customer
DB_TEXT(op_grc, 3);                 ///< article group
DB_TEXT(op_art, 25);                ///< article code
DB_NUMBER(op_prijs, 14, 4);         ///< net price of the last sale, standard currency
DB_NUMBER(op_prijsvv, 14, 4);       ///< that price in the currency of the sale
DB_NUMBER(op_aant, 13, 3);          ///< its quantity
DB_DATE(op_dat);                    ///< its date
DB_TEXT(op_munt, 6);                ///< its currency; empty is the standard currency
DB_NUMBER(op_prijs2, 14, 4);        ///< net price of the sale before, standard currency
DB_NUMBER(op_prijs2vv, 14, 4);      ///< that price in the currency of the sale
DB_NUMBER(op_aant2, 13, 3);         ///< its quantity
DB_DATE(op_dat2);                   ///< its date
DB_TEXT(op_munt2, 6);               ///< its currency; empty is the standard currency
DB_NUMBER(op_prijs3, 14, 4);        ///< net price of the third last sale, standard currency
DB_NUMBER(op_prijs3vv, 14, 4);      ///< that price in the currency of the sale
DB_NUMBER(op_aant3, 13, 3);         ///< its quantity
DB_DATE(op_dat3);                   ///< its date
DB_TEXT(op_munt3, 6);               ///< its currency; empty is the standard currency
DB_DATE(op_datvk);                  ///< last sale or quote of any kind
DB_LOGICAL(op_offerte);             ///< made by a quote, and no sale since
DB_LOGICAL(op_promotie);            ///< the last price was a promotion price
DB_NUMBER(op_prijs_offerte, 14, 4); ///< last quoted net price
DB_NUMBER(op_aant_offerte, 13, 3);  ///< its quantity
DB_DATE(op_dat_offerte);            ///< its date
DB_NUMBER(op_kort, 5, 2);           ///< special discount %
DB_TEXT(op_com, 30);                ///< remark
DB_DATE(op_einddatum);              ///< last day of the special price or discount; empty is no end

DB_KEY(code, {op_klt, op_grc, op_art});
DB_TAG(artikel, {op_grc, op_art});

} // namespace orbelin::f_oprpx
