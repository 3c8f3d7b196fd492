#pragma once

#include "platform/db/declare.h"

/// Suppliers.
namespace orbelin::lvpx {

DB_TABLE(lvpx, db::Deleted::Kept);
DB_TEXT(lv_cod, 6);       ///< supplier number
DB_TEXT(lv_opv, 30);      ///< search name
DB_TEXT(lv_nam, 30);      ///< name
DB_TEXT(lv_nam2, 30);     ///< second name line
DB_TEXT(lv_nam3, 30);     ///< third name line
DB_TEXT(lv_str, 30);      ///< street and number
DB_TEXT(lv_pnr, 5);       ///< postcode
DB_TEXT(lv_wpl, 30);      ///< municipality
DB_TEXT(lv_lnd, 6);       ///< country (`ld_cod`)
DB_TEXT(lv_eeg, 2);       ///< VAT prefix
DB_TEXT(lv_nbtw, 20);     ///< VAT number, without prefix
DB_TEXT(lv_t, 1);         ///< language letter
DB_TEXT(lv_tel, 25);      ///< telephone
DB_TEXT(lv_fax, 25);      ///< fax
DB_TEXT(lv_gsm, 25);      ///< mobile telephone
DB_TEXT(lv_email, 50);    ///< e-mail address
DB_TEXT(lv_website, 100); ///< web site
DB_MEMO(lv_opm);          ///< free information
DB_TEXT(lv_mnt, 6);       ///< currency (`mt_cod`)
DB_LOGICAL(lv_prz);       ///< purchase orders show prices
DB_TEXT(lv_typ, 6);       ///< supplier type (`lt_cod`)
DB_TEXT(lv_lvstatus, 1);  ///< status: "G" or empty in use, "B" out of use
DB_DATE(lv_rvdat1);       ///< date created
DB_DATE(lv_rvdat2);       ///< date of the last save
DB_TEXT(lv_userw, 3);     ///< user who saved last
DB_MEMO(lv_nota);         ///< free notes

DB_TEXT(lv_bank, 20);        ///< Belgian account number
DB_TEXT(lv_swift, 11);       ///< BIC
DB_TEXT(lv_iban, 34);        ///< IBAN
DB_TEXT(lv_bankgeg1, 35);    ///< name of the bank
DB_TEXT(lv_bvw, 6);          ///< payment term (`bw_cod`)
DB_NUMBER(lv_kortkon, 5, 2); ///< cash discount percentage
DB_TEXT(lv_rvc4, 6);         ///< delivery term (`lw_cod`)
DB_TEXT(lv_betwijze, 3);     ///< method of payments abroad, a code of `tbetwijze`
DB_TEXT(lv_kost, 4);         ///< who bears the charges, a code of `tBetaling_kosten`
DB_TEXT(lv_betbalans, 3);    ///< heading in the balance of payments, a code of `tbetrubriek`
DB_LOGICAL(lv_rvl1);         ///< left out of payment proposals
DB_LOGICAL(lv_rvl2);         ///< payments above 50,000 euro are not split

DB_TEXT(lv_imp1, 6);          ///< booking account 1 (`rk_cod`)
DB_TEXT(lv_imp2, 6);          ///< booking account 2 (`rk_cod`)
DB_TEXT(lv_imp3, 6);          ///< booking account 3 (`rk_cod`)
DB_NUMBER(lv_proc1, 5, 2);    ///< percentage booked on account 1
DB_NUMBER(lv_proc2, 5, 2);    ///< percentage booked on account 2
DB_NUMBER(lv_proc3, 5, 2);    ///< percentage booked on account 3
DB_NUMBER(lv_aftbtw, 5, 2);   ///< percentage of the VAT that is not deductible
DB_TEXT(lv_rvc2, 6);          ///< purchase VAT code (a key of `btwak`)
DB_NUMBER(lv_rvn1, 1, 0);     ///< for Belcotax: 1 natural person, 2 legal person
DB_TEXT(lv_nationaal_nr, 20); ///< national number
DB_TEXT(lv_fin_nr, 20);       ///< tax identification number of a foreigner

DB_KEY(lvcod, {lv_cod});
DB_TAG(code, {lv_cod});
DB_TAG(opv, {upper(lv_opv)});
DB_TAG(btw, {upper(lv_nbtw)});

} // namespace orbelin::lvpx
