#pragma once

#include "platform/db/declare.h"

/// Supplier promotion periods.
namespace orbelin::promo {

DB_TABLE(promo);
DB_TEXT(pr_code, 6);    ///< promotion code
DB_TEXT(pr_oms, 40);    ///< description
DB_DATE(pr_datvan);     ///< first day
DB_DATE(pr_dattot);     ///< last day
DB_LOGICAL(pr_prijzen); ///< its articles carry prices instead of discounts

DB_KEY(code, {pr_code});
DB_TAG(oms, {upper(pr_oms)});

} // namespace orbelin::promo
