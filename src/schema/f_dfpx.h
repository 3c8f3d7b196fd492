#pragma once

#include "platform/db/declare.h"

/// Invoice and credit note lines.
namespace orbelin::f_dfpx {

DB_TABLE(f_dfpx);
DB_TEXT(df_doc, 1);               ///< "F" invoice, "K" credit note
DB_TEXT(df_nr, 8);                ///< document number
DB_TEXT(df_rnr, 6);               ///< section code
DB_TEXT(df_det, 6);               ///< line code, in steps of 20
DB_TEXT(df_key, 21);              ///< kind + number + section + line as one text
DB_TEXT(df_grc, 3);               ///< article group; empty on a text line
DB_TEXT(df_art, 25);              ///< article code
DB_TEXT(df_oms, 200);             ///< description
DB_NUMBER(df_aant, 13, 3);        ///< quantity
DB_TEXT(df_vke, 6);               ///< sales unit
DB_NUMBER(df_vkp, 14, 4);         ///< unit price before discount, in the document's currency
DB_NUMBER(df_kort, 5, 2);         ///< discount %
DB_NUMBER(df_akp, 14, 4);         ///< purchase price, in the document's currency
DB_NUMBER(df_gak, 14, 4);         ///< weighted average purchase price, likewise
DB_TEXT(df_btw, 1);               ///< VAT code
DB_TEXT(df_imp, 6);               ///< sales account
DB_NUMBER(df_kom, 5, 2);          ///< commission %
DB_NUMBER(df_recupel, 14, 4);     ///< first levy per unit
DB_NUMBER(df_bijdrage2, 14, 4);   ///< second levy per unit
DB_NUMBER(df_bijdrage3, 14, 4);   ///< third levy per unit
DB_LOGICAL(df_promotie);          ///< the price is a promotion price
DB_LOGICAL(df_afddet);            ///< print the parts of a composite
DB_TEXT(df_promo, 6);             ///< promotion code
DB_NUMBER(df_progeenh, 7, 2);     ///< programming units per unit
DB_NUMBER(df_prog_tarief, 12, 2); ///< price of one programming unit
DB_TEXT(df_link, 20);             ///< composition link of the article
DB_LOGICAL(df_mag2);              ///< delivered from the second warehouse
DB_NUMBER(df_verhmat, 5, 2);      ///< markup % on material
DB_NUMBER(df_verhtoe, 5, 2);      ///< markup % on accessories
DB_NUMBER(df_verhwer, 5, 2);      ///< markup % on labour
DB_TEXT(df_oorspr, 3);            ///< origin
DB_LOGICAL(df_hoev);              ///< a weight line, which moves no stock
DB_TEXT(df_afdeling, 1);          ///< department

// Where the line came from
DB_TEXT(df_bonnr, 8);    ///< delivery note or return slip
DB_TEXT(df_bonrub, 6);   ///< its section
DB_TEXT(df_bondet, 6);   ///< its line
DB_DATE(df_dat);         ///< its date
DB_TEXT(df_ordernr, 8);  ///< order
DB_TEXT(df_orderrub, 6); ///< its section
DB_TEXT(df_orderdet, 6); ///< its line
DB_TEXT(df_magnr, 8);    ///< warehouse slip

DB_KEY(code, {df_doc, df_nr, df_rnr, df_det});
DB_TAG(boekh, {df_doc, df_nr, df_rnr, df_det});
DB_TAG(artikel, {df_grc, df_art});

} // namespace orbelin::f_dfpx
