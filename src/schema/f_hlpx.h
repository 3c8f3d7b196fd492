#pragma once

#include "platform/db/declare.h"

/// Headers of the delivery notes that are not yet invoiced.
namespace orbelin::f_hlpx {

DB_TABLE(f_hlpx, db::Deleted::Kept);
DB_TEXT(hl_nrl, 8);               ///< note number, series "LVB"
DB_TEXT(hl_klt, 6);               ///< customer
DB_TEXT(hl_naam, 30);             ///< customer name on the document
DB_DATE(hl_dat);                  ///< document date
DB_TEXT(hl_ref, 50);              ///< the customer's reference; "//" in front holds it back
DB_TEXT(hl_oms, 60);              ///< description
DB_TEXT(hl_taal, 1);              ///< language: "N", "F", "E" or "D"
DB_TEXT(hl_srt, 1);               ///< the customer's VAT kind
DB_TEXT(hl_pj, 8);                ///< project
DB_TEXT(hl_mnt, 6);               ///< currency
DB_TEXT(hl_mntafk, 3);            ///< its abbreviation
DB_NUMBER(hl_omr, 15, 7);         ///< exchange coefficient
DB_TEXT(hl_bvw, 6);               ///< payment terms
DB_TEXT(hl_lvw, 6);               ///< delivery terms
DB_NUMBER(hl_kkon, 5, 2);         ///< cash discount %
DB_NUMBER(hl_glkort, 5, 2);       ///< global discount %
DB_TEXT(hl_agent, 6);             ///< agent
DB_NUMBER(hl_agcom, 5, 2);        ///< the agent's commission %
DB_NUMBER(hl_stkom, 5, 2);        ///< default commission % of lines
DB_TEXT(hl_stbtw, 1);             ///< VAT status: default VAT code of lines
DB_LOGICAL(hl_fisk);              ///< fiscal representation
DB_NUMBER(hl_fiskbtw, 5, 2);      ///< VAT % under fiscal representation
DB_TEXT(hl_stimp, 6);             ///< default sales account of lines
DB_TEXT(hl_imp, 6);               ///< account of the document
DB_TEXT(hl_bh, 20);               ///< reference text carried to the accounting
DB_TEXT(hl_trans, 6);             ///< transporter
DB_LOGICAL(hl_transkost);         ///< charge transport costs
DB_NUMBER(hl_port, 14, 4);        ///< postage, stored by the print
DB_NUMBER(hl_totord, 14, 4);      ///< total of the source order, which decides on postage
DB_TEXT(hl_oorspr, 3);            ///< origin
DB_TEXT(hl_levad, 6);             ///< stored delivery address of the customer
DB_TEXT(hl_lanaam, 30);           ///< free delivery address: name
DB_TEXT(hl_lastraat, 30);         ///< its street
DB_TEXT(hl_lapnr, 5);             ///< its postcode
DB_TEXT(hl_lawpl, 30);            ///< its town
DB_LOGICAL(hl_geen_programmatie); ///< charge no programming
DB_NUMBER(hl_regie, 14, 4);       ///< the customer's hourly rate
DB_NUMBER(hl_uurkost, 14, 4);     ///< hourly cost
DB_NUMBER(hl_vastekost, 14, 4);   ///< fixed cost
DB_NUMBER(hl_kmkost, 14, 4);      ///< cost per km
DB_NUMBER(hl_afst, 8, 2);         ///< distance in km
DB_TEXT(hl_opmaak, 3);            ///< user who made or last edited it
DB_LOGICAL(hl_detail);            ///< has lines, which fixes customer, currency and VAT status
DB_TEXT(hl_afd, 1);               ///< "*" once printed
DB_LOGICAL(hl_spoed);             ///< its lines move no stock
DB_TEXT(hl_bonnr, 8);             ///< order it was made from
DB_LOGICAL(hl_gelev);             ///< taken over; left out of the open-note list
DB_LOGICAL(hl_sel);               ///< ticked in the list of notes to take into an invoice

DB_KEY(code, {hl_nrl});
DB_TAG(levering, {hl_nrl});
DB_TAG(klcod, {hl_klt, hl_nrl});
DB_TAG(opv, {upper(hl_naam)});
DB_TAG(oms, {upper(hl_oms)});

} // namespace orbelin::f_hlpx
