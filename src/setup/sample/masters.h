#pragma once

#include "core/context.h"
#include "platform/db/row.h"

namespace orbelin::sample {

/// The sample firm's own data, its three price categories and its reference tables.
void setUpFirm(Context& ctx);

// These give a master row what its form would have filled in.

void completeCustomer(Context& ctx, db::Row& customer);
void completeSupplier(Context& ctx, db::Row& supplier);
/// From the gross price `ar_vkp` and the supplier's discount `ar_kort`.
void completeArticle(Context& ctx, db::Row& article, const db::Row& group);
/// The row of the article's main supplier, from which the article's mean prices follow.
db::Row mainSupplierRow(const db::Row& article, const QString& supplierName);

/// Makes `last` the last number that the series handed out.
void setCounter(Context& ctx, const QString& series, const Decimal& last);

} // namespace orbelin::sample
