#pragma once

#include "platform/db/declare.h"

/// Invoice history: the headers of booked invoices and credit notes, as they stood in f_hfpx.
namespace orbelin::f_fhhpx {

DB_TABLE(f_fhhpx);
DB_TEXT(fhh_doc, 1);             ///< "F" invoice, "K" credit note
DB_TEXT(fhh_nr, 8);              ///< number, series "FAK" or "KDN"
DB_TEXT(fhh_klt, 6);             ///< customer
DB_TEXT(fhh_naam, 30);           ///< customer name on the document
DB_DATE(fhh_dat);                ///< document date
DB_TEXT(fhh_ref, 38);            ///< the customer's reference
DB_TEXT(fhh_oms, 60);            ///< description
DB_TEXT(fhh_taal, 1);            ///< language: "N", "F", "E" or "D"
DB_TEXT(fhh_srt, 1);             ///< the customer's VAT kind
DB_TEXT(fhh_pj, 8);              ///< project
DB_TEXT(fhh_mnt, 6);             ///< currency
DB_TEXT(fhh_mntafk, 3);          ///< its abbreviation
DB_NUMBER(fhh_omr, 15, 7);       ///< exchange coefficient
DB_TEXT(fhh_bvw, 6);             ///< payment terms
DB_TEXT(fhh_lvw, 6);             ///< delivery terms
DB_NUMBER(fhh_kkon, 5, 2);       ///< cash discount %
DB_NUMBER(fhh_glkort, 5, 2);     ///< global discount %
DB_TEXT(fhh_agent, 6);           ///< agent
DB_NUMBER(fhh_agcom, 5, 2);      ///< the agent's commission %
DB_NUMBER(fhh_stkom, 5, 2);      ///< default commission % of lines
DB_TEXT(fhh_stbtw, 1);           ///< VAT status: default VAT code of lines
DB_LOGICAL(fhh_fisk);            ///< fiscal representation
DB_NUMBER(fhh_fiskbtw, 5, 2);    ///< VAT % under fiscal representation
DB_TEXT(fhh_stimp, 6);           ///< default sales account of lines
DB_TEXT(fhh_imp, 6);             ///< account of the document
DB_TEXT(fhh_bh, 20);             ///< reference text carried to the accounting
DB_TEXT(fhh_trans, 6);           ///< transporter
DB_NUMBER(fhh_vermind, 5, 2);    ///< reduction % on every line price
DB_NUMBER(fhh_port, 14, 4);      ///< postage, stored by the print
DB_TEXT(fhh_oorspr, 3);          ///< origin
DB_NUMBER(fhh_regie, 14, 4);     ///< the customer's hourly rate
DB_NUMBER(fhh_uurkost, 14, 4);   ///< hourly cost
DB_NUMBER(fhh_vastekost, 14, 4); ///< fixed cost
DB_NUMBER(fhh_kmkost, 14, 4);    ///< cost per km
DB_NUMBER(fhh_afst, 8, 2);       ///< distance in km
DB_TEXT(fhh_opmaak, 3);          ///< user who made or last edited it
DB_LOGICAL(fhh_detail);          ///< has lines, which fixes customer, currency and VAT status
DB_TEXT(fhh_afd, 1);             ///< "*" once printed
DB_NUMBER(fhh_kor, 5, 2);        ///< discount % of the document
DB_NUMBER(fhh_bedkor, 14, 2);    ///< discount amount on the total
DB_NUMBER(fhh_perkor, 5, 2);     ///< discount % on the total
DB_TEXT(fhh_beheer, 3);          ///< user in charge
DB_MEMO(fhh_nota);               ///< internal note
DB_TEXT(fhh_pc, 30);             ///< computer that made it
DB_DATE(fhh_datc);               ///< created on
DB_LOGICAL(fhh_blockeer);        ///< must not go to the accounting
DB_TEXT(fhh_afdeling, 1);        ///< department

// Closing page; the totals stay 0 on converted documents
DB_NUMBER(fhh_totex, 14, 2);  ///< total excluding VAT
DB_NUMBER(fhh_totbtw, 14, 2); ///< VAT amount
DB_NUMBER(fhh_totin, 14, 2);  ///< total including VAT
DB_NUMBER(fhh_kas, 14, 2);    ///< cash received or paid back
DB_NUMBER(fhh_terug, 14, 2);  ///< change
DB_TEXT(fhh_bet, 10);         ///< means of payment
DB_TEXT(fhh_omsbet, 40);      ///< payment information
DB_LOGICAL(fhh_voldaan);      ///< paid in cash

DB_KEY(code, {fhh_doc, fhh_nr});
DB_TAG(faktuur, {fhh_doc, fhh_nr});
DB_TAG(klant, {fhh_klt, fhh_dat});
DB_TAG(datum, {fhh_dat});
DB_TAG(project, {fhh_pj});
DB_TAG(naam, {upper(fhh_naam)});

} // namespace orbelin::f_fhhpx
