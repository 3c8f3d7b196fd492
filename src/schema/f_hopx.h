#pragma once

#include "platform/db/declare.h"

/// Customer order headers.
namespace orbelin::f_hopx {

DB_TABLE(f_hopx, db::Deleted::Kept);
DB_TEXT(ho_nr, 8);                ///< order number, series "ORD"
DB_TEXT(ho_klt, 6);               ///< customer
DB_TEXT(ho_naam, 30);             ///< customer name on the document
DB_DATE(ho_dat);                  ///< document date
DB_TEXT(ho_ref, 38);              ///< the customer's reference
DB_TEXT(ho_oms, 60);              ///< description
DB_TEXT(ho_taal, 1);              ///< language: "N", "F", "E" or "D"
DB_TEXT(ho_srt, 1);               ///< the customer's VAT kind
DB_TEXT(ho_pj, 8);                ///< project
DB_TEXT(ho_mnt, 6);               ///< currency
DB_TEXT(ho_mntafk, 3);            ///< its abbreviation
DB_NUMBER(ho_omr, 15, 7);         ///< exchange coefficient
DB_TEXT(ho_bvw, 6);               ///< payment terms
DB_TEXT(ho_lvw, 6);               ///< delivery terms
DB_NUMBER(ho_kkon, 5, 2);         ///< cash discount %
DB_NUMBER(ho_glkort, 5, 2);       ///< global discount %
DB_TEXT(ho_agent, 6);             ///< agent
DB_NUMBER(ho_agcom, 5, 2);        ///< the agent's commission %
DB_NUMBER(ho_stkom, 5, 2);        ///< default commission % of lines
DB_TEXT(ho_stbtw, 1);             ///< VAT status: default VAT code of lines
DB_LOGICAL(ho_fisk);              ///< fiscal representation
DB_NUMBER(ho_fiskbtw, 5, 2);      ///< VAT % under fiscal representation
DB_TEXT(ho_stimp, 6);             ///< default sales account of lines
DB_TEXT(ho_imp, 6);               ///< account of the document
DB_TEXT(ho_bh, 20);               ///< reference text carried to the accounting
DB_TEXT(ho_trans, 6);             ///< transporter
DB_LOGICAL(ho_transkost);         ///< charge transport costs
DB_TEXT(ho_oorspr, 3);            ///< origin
DB_TEXT(ho_levad, 6);             ///< stored delivery address of the customer
DB_TEXT(ho_lanaam, 30);           ///< free delivery address: name
DB_TEXT(ho_lastraat, 30);         ///< its street
DB_TEXT(ho_lapnr, 5);             ///< its postcode
DB_TEXT(ho_lawpl, 30);            ///< its town
DB_LOGICAL(ho_geen_programmatie); ///< charge no programming
DB_TEXT(ho_prog_tarief, 6);       ///< programming tariff code
DB_TEXT(ho_opmaak, 3);            ///< user who made or last edited it
DB_LOGICAL(ho_detail);            ///< has lines, which fixes customer, currency and VAT status
DB_TEXT(ho_afd, 1);               ///< "*" once printed
DB_TEXT(ho_wpl, 30);              ///< the customer's town
DB_TEXT(ho_bonnr, 8);             ///< quote it was made from
DB_LOGICAL(ho_direct);            ///< delivered directly by the supplier
DB_NUMBER(ho_levdd, 2, 0);        ///< promised delivery day
DB_NUMBER(ho_levww, 2, 0);        ///< promised delivery week
DB_NUMBER(ho_levjj, 4, 0);        ///< promised delivery year
DB_TEXT(ho_magnr, 8);             ///< open warehouse slip made from the order form
DB_NUMBER(ho_totord, 14, 4);      ///< sum of the line amounts
DB_LOGICAL(ho_gelev);             ///< delivered
DB_LOGICAL(ho_verstuurd);         ///< sent by the order transfer file

DB_KEY(code, {ho_nr});
DB_TAG(order, {ho_nr});
DB_TAG(klcod, {ho_klt, ho_nr});
DB_TAG(kllevad, {ho_klt, ho_levad, ho_nr});
DB_TAG(opv, {upper(ho_naam)});
DB_TAG(ref, {upper(ho_ref)});
DB_TAG(oms, {upper(ho_oms)});
DB_TAG(project, {ho_pj});

} // namespace orbelin::f_hopx
