#pragma once

#include "platform/db/declare.h"

/// Booking lines of the accounting. The lines of one booking sum to 0 in hi_bbf.
namespace orbelin::hipx {

DB_TABLE(hipx);
DB_NUMBER(hi_bkj, 4, 0);  ///< book year
DB_NUMBER(hi_per, 2, 0);  ///< period
DB_TEXT(hi_typ, 1);       ///< journal type: "V" sales, "A" purchases, "F" financial
DB_TEXT(hi_afk, 3);       ///< journal
DB_NUMBER(hi_bnr, 6, 0);  ///< booking number
DB_NUMBER(hi_lnr, 3, 0);  ///< line number within the booking
DB_TEXT(hi_cde, 1);       ///< "K" customer, "L" supplier or "A" general account
DB_TEXT(hi_ark, 6);       ///< general account
DB_TEXT(hi_drk, 6);       ///< customer, supplier or account
DB_TEXT(hi_dok, 1);       ///< "F" invoice, "K" credit note, "B" or "V" payment
DB_NUMBER(hi_stn, 8, 0);  ///< document number
DB_DATE(hi_bda);          ///< booking date
DB_DATE(hi_dat);          ///< document date
DB_DATE(hi_vvd);          ///< due date
DB_TEXT(hi_mnt, 6);       ///< currency of hi_bvm
DB_NUMBER(hi_bbf, 14, 2); ///< amount in the accounting currency; positive is debit
DB_NUMBER(hi_bvm, 14, 2); ///< amount in hi_mnt
DB_TEXT(hi_cbtw, 3);      ///< VAT code of the accounting
DB_NUMBER(hi_zcf, 14, 2); ///< amount excluding VAT, on a customer line
DB_NUMBER(hi_btw, 14, 2); ///< VAT amount, on a customer line
DB_NUMBER(hi_rvn2, 5, 2); ///< cash discount % of an imported invoice
DB_TEXT(hi_inf, 15);      ///< information
DB_TEXT(hi_aaz, 1);       ///< "1" once settled
DB_TEXT(hi_afp, 7);       ///< code shared by the lines that settle each other
DB_DATE(hi_afpdat);       ///< date of that matching
DB_TEXT(hi_rvc1, 1);      ///< reminder level

DB_TAG(hi_i4, {hi_bkj, hi_afk, hi_bnr, hi_lnr});
DB_TAG(hi_i2, {hi_bkj, hi_cde, hi_drk});
DB_TAG(hi_i3, {hi_bkj, hi_cde, hi_drk, hi_per}); ///< a relation's lines of a range of periods
DB_TAG(kaljaar, {hi_cde, hi_drk, hi_dat});

} // namespace orbelin::hipx
