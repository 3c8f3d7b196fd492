#pragma once

#include "platform/db/declare.h"

/// Countries.
namespace orbelin::ldpx {

DB_TABLE(ldpx, db::Deleted::Kept);
DB_TEXT(ld_cod, 6);         ///< code; Belgium is "000020"
DB_TEXT(ld_oms, 30);        ///< name
DB_TEXT(ld_btw, 2);         ///< VAT prefix
DB_NUMBER(ld_btwpc, 5, 2);  ///< foreign VAT percentage, under fiscal representation
DB_TEXT(ld_imp, 6);         ///< account of that VAT (`rk_cod`)
DB_MEMO(ld_omfak);          ///< text printed on invoices
DB_MEMO(ld_eigend);         ///< retention-of-title text
DB_TEXT(ld_oud, 3);         ///< code in the older accounting export
DB_TEXT(ld_belcotax_nr, 5); ///< Belcotax number
DB_TEXT(ld_prijsgroep, 1);  ///< price category of customers without one of their own

DB_KEY(ldcod, {ld_cod});
DB_TAG(land, {ld_cod});

} // namespace orbelin::ldpx
