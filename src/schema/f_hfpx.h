#pragma once

#include "platform/db/declare.h"
#include "schema/codes.h"

/// Headers of the invoices and credit notes that are not yet booked. The two kinds are numbered apart.
namespace orbelin::f_hfpx {

DB_TABLE(f_hfpx, db::Deleted::Kept);
DB_TEXT(hf_doc, 1);               ///< "F" invoice, "K" credit note
DB_TEXT(hf_nr, 8);                ///< number, series "FAK" or "KDN"
DB_TEXT(hf_klt, 6);               ///< customer
DB_TEXT(hf_naam, 30);             ///< customer name on the document
DB_DATE(hf_dat);                  ///< document date
DB_TEXT(hf_ref, 38);              ///< the customer's reference
DB_TEXT(hf_oms, 60);              ///< description
DB_TEXT(hf_taal, 1);              ///< language: "N", "F", "E" or "D"
DB_TEXT(hf_srt, 1);               ///< the customer's VAT kind
DB_TEXT(hf_pj, 8);                ///< project
DB_TEXT(hf_mnt, 6);               ///< currency
DB_TEXT(hf_mntafk, 3);            ///< its abbreviation
DB_NUMBER(hf_omr, 15, 7);         ///< exchange coefficient
DB_TEXT(hf_bvw, 6);               ///< payment terms
DB_TEXT(hf_lvw, 6);               ///< delivery terms
DB_NUMBER(hf_kkon, 5, 2);         ///< cash discount %
DB_NUMBER(hf_glkort, 5, 2);       ///< global discount %
DB_TEXT(hf_agent, 6);             ///< agent
DB_NUMBER(hf_agcom, 5, 2);        ///< the agent's commission %
DB_NUMBER(hf_stkom, 5, 2);        ///< default commission % of lines
DB_TEXT(hf_stbtw, 1);             ///< VAT status: default VAT code of lines
DB_LOGICAL(hf_fisk);              ///< fiscal representation
DB_NUMBER(hf_fiskbtw, 5, 2);      ///< VAT % under fiscal representation
DB_TEXT(hf_stimp, 6);             ///< default sales account of lines
DB_TEXT(hf_imp, 6);               ///< account of the document
DB_TEXT(hf_bh, 20);               ///< reference text carried to the accounting
DB_TEXT(hf_trans, 6);             ///< transporter
DB_NUMBER(hf_vermind, 5, 2);      ///< reduction % on every line price
DB_NUMBER(hf_port, 14, 4);        ///< postage, stored by the print
DB_TEXT(hf_oorspr, 3);            ///< origin
DB_NUMBER(hf_regie, 14, 4);       ///< the customer's hourly rate
DB_NUMBER(hf_uurkost, 14, 4);     ///< hourly cost
DB_NUMBER(hf_vastekost, 14, 4);   ///< fixed cost
DB_NUMBER(hf_kmkost, 14, 4);      ///< cost per km
DB_NUMBER(hf_afst, 8, 2);         ///< distance in km
DB_TEXT(hf_opmaak, 3);            ///< user who made or last edited it
DB_LOGICAL(hf_detail);            ///< has lines, which fixes customer, currency and VAT status
DB_TEXT(hf_afd, 1);               ///< "*" once printed
DB_LOGICAL(hf_transkost);         ///< charge transport costs
DB_NUMBER(hf_totord, 14, 4);      ///< total of the source order, which decides on postage
DB_LOGICAL(hf_geen_programmatie); ///< charge no programming
DB_NUMBER(hf_kor, 5, 2);          ///< discount % of the document
DB_NUMBER(hf_bedkor, 14, 2);      ///< discount amount on the total
DB_NUMBER(hf_perkor, 5, 2);       ///< discount % on the total
DB_TEXT(hf_beheer, 3);            ///< user in charge
DB_MEMO(hf_nota);                 ///< internal note
DB_TEXT(hf_pc, 30);               ///< computer that made it
DB_DATE(hf_datc);                 ///< created on
DB_LOGICAL(hf_blockeer);          ///< must not go to the accounting
DB_TEXT(hf_bonnr, 8);             ///< source document
DB_LOGICAL(hf_stock);             ///< a credit note that moves stock
DB_TEXT(hf_dagboek, 3);           ///< journal of an imported invoice

// Closing page; the totals stay 0 on converted documents
DB_NUMBER(hf_totex, 14, 2);  ///< total excluding VAT
DB_NUMBER(hf_totbtw, 14, 2); ///< VAT amount
DB_NUMBER(hf_totin, 14, 2);  ///< total including VAT
DB_NUMBER(hf_kas, 14, 2);    ///< cash received or paid back
DB_NUMBER(hf_terug, 14, 2);  ///< change
DB_TEXT(hf_bet, 10);         ///< means of payment
DB_TEXT(hf_omsbet, 40);      ///< payment information
DB_LOGICAL(hf_voldaan);      ///< paid in cash

DB_KEY(code, {hf_doc, hf_nr});
DB_TAG(faktuur, {hf_doc, hf_nr});
DB_TAG(factnr, {hf_nr}, hf_doc == codes::invoiceLetter);
DB_TAG(krediet, {hf_nr}, hf_doc == codes::creditNoteLetter);
DB_TAG(klcod, {hf_klt, hf_doc, hf_nr});
DB_TAG(opv, {upper(hf_naam)});
DB_TAG(datum, {hf_dat});
DB_TAG(project, {hf_pj});

} // namespace orbelin::f_hfpx
