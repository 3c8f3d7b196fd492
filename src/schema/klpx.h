#pragma once

#include "platform/db/declare.h"

/// Customers.
namespace orbelin::klpx {

DB_TABLE(klpx, db::Deleted::Kept);
DB_TEXT(kl_cod, 6);       ///< customer number
DB_TEXT(kl_opv, 30);      ///< search name
DB_TEXT(kl_nam, 30);      ///< name
DB_TEXT(kl_nam2, 40);     ///< second name line
DB_TEXT(kl_nam3, 40);     ///< third name line of the extended invoicing data
DB_TEXT(kl_namext, 40);   ///< name of the extended invoicing data
DB_TEXT(kl_titel, 6);     ///< form of address (`ti_cod`)
DB_TEXT(kl_str, 30);      ///< street and number
DB_TEXT(kl_str2, 30);     ///< second address line
DB_TEXT(kl_pnr, 5);       ///< postcode
DB_TEXT(kl_wpl, 30);      ///< municipality
DB_TEXT(kl_lnd, 6);       ///< country (`ld_cod`)
DB_TEXT(kl_eeg, 2);       ///< VAT prefix
DB_TEXT(kl_nbtw, 20);     ///< VAT number, without prefix
DB_TEXT(kl_t, 1);         ///< language letter
DB_TEXT(kl_tel, 25);      ///< telephone
DB_TEXT(kl_fax, 25);      ///< fax
DB_TEXT(kl_gsm, 25);      ///< mobile telephone
DB_TEXT(kl_email, 100);   ///< e-mail addresses
DB_TEXT(kl_website, 100); ///< web site
DB_TEXT(kl_mnt, 6);       ///< currency (`mt_cod`)
DB_TEXT(kl_srt, 1);       ///< VAT kind: "B" liable, "P" private, "V" exempt, "U" within the EU, "N" outside it
DB_TEXT(kl_klstatus, 1);  ///< status, a code of `tklstatus`; empty counts as "G"
DB_LOGICAL(kl_geblok);    ///< blocked
DB_TEXT(kl_rvc4, 30);     ///< free information line
DB_TEXT(kl_sector, 6);    ///< sector (`se_code`)
DB_DATE(kl_datc);         ///< date created
DB_DATE(kl_datw);         ///< date of the last save
DB_TEXT(kl_userw, 3);     ///< user who saved last
DB_DATE(kl_datv);         ///< date of the last sale
DB_NUMBER(kl_rvn2, 1, 0); ///< last VAT-number check: 0 never, 1 no verdict, 2 valid, 3 invalid
DB_DATE(kl_rvdat2);       ///< date of that check

DB_NUMBER(kl_kkon, 5, 2);     ///< cash discount percentage
DB_NUMBER(kl_kort, 5, 2);     ///< document discount percentage
DB_NUMBER(kl_kortcode, 2, 0); ///< code in the discount matrix
DB_TEXT(kl_agt, 6);           ///< agent (`ag_cod`)
DB_NUMBER(kl_kom, 5, 2);      ///< the agent's commission percentage
DB_TEXT(kl_rvc6, 6);          ///< default delivery address (`ka_cod`)
DB_TEXT(kl_lvw, 6);           ///< delivery term (`lw_cod`)
DB_TEXT(kl_bvw, 6);           ///< payment term (`bw_cod`)
DB_TEXT(kl_rvc5, 6);          ///< second payment term (`bw_cod`)
DB_LOGICAL(kl_form);          ///< invoices carry the formula "Voor waar en echt"
DB_TEXT(kl_prijsgroep, 1);    ///< price category, "1" to "9"
DB_TEXT(kl_typ, 6);           ///< customer type (`kt_cod`)
DB_TEXT(kl_typ2, 6);          ///< subtype (`kt_cod`)
DB_TEXT(kl_oudnr, 6);         ///< former customer number
DB_LOGICAL(kl_rvl1);          ///< no customer card is kept
DB_LOGICAL(kl_wissel);        ///< pays by bill of exchange
DB_TEXT(kl_rvc7, 20);         ///< direct-debit number
DB_LOGICAL(kl_rvl4);          ///< receives promotions
DB_TEXT(kl_intresses, 128);   ///< interests, a "0" or "1" per category

DB_TEXT(kl_postadres, 6);         ///< customer whose address is the postal address
DB_NUMBER(kl_cop, 3, 0);          ///< number of invoice copies
DB_TEXT(kl_fak, 1);               ///< invoicing frequency: "W" daily, "H" weekly, "M" monthly
DB_TEXT(kl_vznfak, 1);            ///< "A" all delivery notes on one invoice, "E" one invoice each
DB_TEXT(kl_vznpr, 1);             ///< delivery notes show "B" prices, "N" prices without total, "G" no prices
DB_NUMBER(kl_regie, 12, 2);       ///< hourly rate of time-and-material work
DB_NUMBER(kl_km, 5, 0);           ///< one-way distance in km
DB_TEXT(kl_rvc9, 60);             ///< first line shown when an order or invoice is entered
DB_TEXT(kl_rvc10, 60);            ///< second such line
DB_LOGICAL(kl_factuur_via_mail);  ///< invoices go by e-mail
DB_NUMBER(kl_minord, 14, 2);      ///< minimum order amount
DB_NUMBER(kl_opleg, 14, 2);       ///< postage amount
DB_LOGICAL(kl_port);              ///< postage is charged
DB_NUMBER(kl_onkost, 5, 2);       ///< price reduction percentage on returns
DB_LOGICAL(kl_geen_programmatie); ///< programming is never charged
DB_TEXT(kl_prog_tarief, 6);       ///< programming tariff (`pt_code`)
DB_LOGICAL(kl_bruto_prijs);       ///< always pays the gross price
DB_LOGICAL(kl_disk);              ///< is included in the price file
DB_LOGICAL(kl_switch);            ///< switch of the tiered price look-up
DB_MEMO(kl_nota);                 ///< free notes

DB_NUMBER(kl_limiet, 14, 2); ///< credit limit
DB_NUMBER(kl_totop, 14, 2);  ///< open balance in the accounting
DB_NUMBER(kl_totvv, 14, 2);  ///< overdue part of that balance
DB_NUMBER(kl_totord, 14, 2); ///< open orders
DB_NUMBER(kl_totlvb, 14, 2); ///< open delivery notes less return slips
DB_NUMBER(kl_totfak, 14, 2); ///< invoices less credit notes, not yet booked

DB_TEXT(kl_bezoek, 1);                  ///< visit day, "1" Monday to "7" Sunday
DB_TEXT(kl_gesloten, 1);                ///< closing day
DB_NUMBER(kl_dagen, 3, 0);              ///< days between visits
DB_DATE(kl_bezocht);                    ///< date of the last visit
DB_LOGICAL(kl_rvl5);                    ///< visits are not followed up
DB_NUMBER(kl_catalogus_selectie, 6, 0); ///< catalogue selection last handed over
DB_MEMO(kl_infopen);                    ///< opening hours and general information, as free text
DB_TEXT(kl_openingsuren, 140);          ///< opening hours: 7 days of 4 times "HH:MM"
DB_TEXT(kl_routing, 4);                 ///< delivery route (`rt_code`)
DB_TEXT(kl_rvc8, 20);                   ///< national number from the identity card

DB_TEXT(kl_bank, 20);            ///< Belgian account number
DB_TEXT(kl_swift, 11);           ///< BIC
DB_TEXT(kl_iban, 34);            ///< IBAN
DB_TEXT(kl_bankgeg1, 35);        ///< name of the bank
DB_TEXT(kl_bank_houder, 40);     ///< account holder
DB_DATE(kl_dom_datum_mandaat);   ///< date on which the direct-debit mandate was signed
DB_DATE(kl_dom_datum_laatste);   ///< date of the last collection
DB_TEXT(kl_dom_mandaat_nr, 35);  ///< mandate number
DB_TEXT(kl_dom_soort, 4);        ///< direct-debit scheme: "CORE" or "B2B"
DB_TEXT(kl_imp, 6);              ///< account in the bookkeeping (`rk_cod`)
DB_TEXT(kl_email_rappels, 100);  ///< e-mail addresses for reminders
DB_TEXT(kl_email_facturen, 100); ///< e-mail addresses for invoices
DB_LOGICAL(kl_geen_rappel);      ///< gets no reminders
DB_LOGICAL(kl_rvl2);             ///< payments are matched automatically

DB_KEY(code, {kl_cod});
DB_TAG(klcode, {kl_cod});
DB_TAG(opv, {upper(kl_opv)});
DB_TAG(btw, {upper(kl_nbtw)});
DB_TAG(agent, {kl_agt});
DB_TAG(opv2, {upper(kl_opv)}, kl_klstatus == "G" || kl_klstatus == "");
DB_TAG(code2, {kl_cod}, kl_klstatus == "G" || kl_klstatus == "");
DB_TAG(btw2, {upper(kl_nbtw)}, kl_klstatus == "G" || kl_klstatus == "");
DB_TAG(opv3, {upper(kl_opv)}, kl_klstatus == "P");
DB_TAG(opv4, {upper(kl_opv)}, kl_klstatus == "B");

} // namespace orbelin::klpx
