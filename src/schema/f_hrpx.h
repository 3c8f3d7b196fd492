#pragma once

#include "platform/db/declare.h"

/// Headers of the return slips that are not yet credited.
namespace orbelin::f_hrpx {

DB_TABLE(f_hrpx, db::Deleted::Kept);
DB_TEXT(hr_nr, 8);              ///< slip number, series "RET"
DB_TEXT(hr_klt, 6);             ///< customer
DB_TEXT(hr_naam, 30);           ///< customer name on the document
DB_DATE(hr_dat);                ///< document date
DB_TEXT(hr_ref, 50);            ///< the customer's reference; "//" in front holds it back
DB_TEXT(hr_oms, 60);            ///< description
DB_TEXT(hr_taal, 1);            ///< language: "N", "F", "E" or "D"
DB_TEXT(hr_srt, 1);             ///< the customer's VAT kind
DB_TEXT(hr_pj, 8);              ///< project
DB_TEXT(hr_mnt, 6);             ///< currency
DB_TEXT(hr_mntafk, 3);          ///< its abbreviation
DB_NUMBER(hr_omr, 15, 7);       ///< exchange coefficient
DB_TEXT(hr_bvw, 6);             ///< payment terms
DB_TEXT(hr_lvw, 6);             ///< delivery terms
DB_NUMBER(hr_kkon, 5, 2);       ///< cash discount %
DB_NUMBER(hr_glkort, 5, 2);     ///< global discount %
DB_TEXT(hr_agent, 6);           ///< agent
DB_NUMBER(hr_agcom, 5, 2);      ///< the agent's commission %
DB_NUMBER(hr_stkom, 5, 2);      ///< default commission % of lines
DB_TEXT(hr_stbtw, 1);           ///< VAT status: default VAT code of lines
DB_LOGICAL(hr_fisk);            ///< fiscal representation
DB_NUMBER(hr_fiskbtw, 5, 2);    ///< VAT % under fiscal representation
DB_TEXT(hr_stimp, 6);           ///< default sales account of lines
DB_TEXT(hr_imp, 6);             ///< account of the document
DB_TEXT(hr_bh, 20);             ///< reference text carried to the accounting
DB_TEXT(hr_trans, 6);           ///< transporter
DB_NUMBER(hr_vermind, 5, 2);    ///< reduction % on every line price
DB_TEXT(hr_levad, 6);           ///< stored delivery address of the customer
DB_NUMBER(hr_regie, 14, 4);     ///< the customer's hourly rate
DB_NUMBER(hr_uurkost, 14, 4);   ///< hourly cost
DB_NUMBER(hr_vastekost, 14, 4); ///< fixed cost
DB_NUMBER(hr_kmkost, 14, 4);    ///< cost per km
DB_LOGICAL(hr_detail);          ///< has lines, which fixes customer, currency and VAT status
DB_TEXT(hr_afd, 1);             ///< "*" once printed
DB_LOGICAL(hr_spoed);           ///< its lines move no stock
DB_LOGICAL(hr_sel);             ///< ticked in the list of slips to take into a credit note

DB_KEY(code, {hr_nr});
DB_TAG(levering, {hr_nr});
DB_TAG(klcod, {hr_klt, hr_nr});
DB_TAG(opv, {upper(hr_naam)});
DB_TAG(oms, {upper(hr_oms)});

} // namespace orbelin::f_hrpx
