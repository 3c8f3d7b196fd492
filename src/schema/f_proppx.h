#pragma once

#include "platform/db/declare.h"

/// Price make-up groups, each with a standard article.
namespace orbelin::f_proppx {

DB_TABLE(f_proppx);
DB_TEXT(pr_cod, 6);     ///< group code, in steps of 20
DB_TEXT(pr_oms, 40);    ///< description
DB_TEXT(pr_grc, 3);     ///< article group of the standard article
DB_TEXT(pr_art, 25);    ///< its article code
DB_TEXT(pr_artoms, 42); ///< its description
DB_LOGICAL(pr_gprijs);  ///< its price is not charged
DB_LOGICAL(pr_cummul);  ///< accumulated in a total line

DB_KEY(code, {pr_cod});

} // namespace orbelin::f_proppx
