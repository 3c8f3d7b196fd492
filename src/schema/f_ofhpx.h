#pragma once

#include "platform/db/declare.h"

/// Quote headers. A quote may address a prospect who is no customer yet.
namespace orbelin::f_ofhpx {

DB_TABLE(f_ofhpx, db::Deleted::Kept);
DB_TEXT(oh_nr, 8);                ///< quote number, series "OFT"
DB_TEXT(oh_klt, 6);               ///< customer; empty for a prospect
DB_TEXT(oh_naam1, 30);            ///< addressee
DB_TEXT(oh_naam2, 40);            ///< second name line
DB_TEXT(oh_opv, 30);              ///< search name
DB_TEXT(oh_straat, 30);           ///< street
DB_TEXT(oh_pnr, 5);               ///< postcode
DB_TEXT(oh_wpl, 30);              ///< town
DB_TEXT(oh_tel, 25);              ///< telephone
DB_TEXT(oh_fax, 25);              ///< fax
DB_TEXT(oh_gsm, 25);              ///< mobile phone
DB_TEXT(oh_email, 100);           ///< e-mail address
DB_TEXT(oh_kontakt, 40);          ///< contact person
DB_DATE(oh_dat);                  ///< document date
DB_TEXT(oh_ref, 38);              ///< the customer's reference
DB_TEXT(oh_oms, 60);              ///< description
DB_TEXT(oh_taal, 1);              ///< language: "N", "F", "E" or "D"
DB_TEXT(oh_srt, 1);               ///< the customer's VAT kind
DB_TEXT(oh_pj, 8);                ///< project
DB_TEXT(oh_mnt, 6);               ///< currency
DB_TEXT(oh_mntafk, 3);            ///< its abbreviation
DB_NUMBER(oh_omr, 15, 7);         ///< exchange coefficient
DB_LOGICAL(oh_geen_programmatie); ///< charge no programming
DB_TEXT(oh_prog_tarief, 6);       ///< programming tariff code
DB_NUMBER(oh_uurkost, 14, 4);     ///< hourly cost
DB_NUMBER(oh_vastekost, 14, 4);   ///< fixed cost
DB_NUMBER(oh_kmkost, 14, 4);      ///< cost per km
DB_TEXT(oh_afd, 1);               ///< "*" once printed
DB_LOGICAL(oh_det);               ///< has lines, which fixes customer and currency
DB_DATE(oh_tegen);                ///< to be handed in by
DB_TEXT(oh_levtermijn, 40);       ///< delivery term, as text
DB_TEXT(oh_beheer, 3);            ///< user who made it
DB_TEXT(oh_vtw, 6);               ///< agent who follows it up
DB_MEMO(oh_begin);                ///< opening letter
DB_MEMO(oh_slot);                 ///< closing letter
DB_MEMO(oh_nota);                 ///< internal note, behind the quote password
DB_TEXT(oh_omstotaal, 60);        ///< text of the total line
DB_LOGICAL(oh_prttot);            ///< print the total line
DB_TEXT(oh_omskort, 60);          ///< text of a discount on the total
DB_NUMBER(oh_bedkor, 14, 2);      ///< its amount
DB_NUMBER(oh_perkor, 5, 2);       ///< its percentage

DB_KEY(ofcod, {oh_nr});
DB_TAG(offerte, {oh_nr});
DB_TAG(ofklant, {oh_klt});
DB_TAG(opv, {upper(oh_opv)});
DB_TAG(oms, {upper(oh_oms)});
DB_TAG(project, {oh_pj});

} // namespace orbelin::f_ofhpx
