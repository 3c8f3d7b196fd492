#pragma once

#include "platform/db/declare.h"

/// The automation variables of a print form's list: named expressions, with a type and size, for its Word output.
namespace orbelin::autoexp {

DB_TABLE(autoexp);
DB_TEXT(ae_form, 50); ///< the print form
DB_NUMBER(ae_listnr, 2, 0);
DB_TEXT(ae_var, 50); ///< the variable's name, upper case
DB_TEXT(ae_expr, 100);
DB_TEXT(ae_type, 1); ///< "C" character, "N" numeric, "D" date, "M" memo
DB_NUMBER(ae_len, 3, 0);
DB_NUMBER(ae_dec, 1, 0);

DB_TAG(list, {ae_form, ae_listnr});

} // namespace orbelin::autoexp
