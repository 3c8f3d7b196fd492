#pragma once

#include "core/context.h"

#include <QDate>

namespace orbelin {

/// The day that the purge of finished purchase orders proposes: 60 days before today.
QDate proposedPurgeDate(Context& ctx);

/// Deletes, with their lines, the purchase orders created on or before `upTo` of which nothing is open or uninvoiced
/// any more: every line has no quantity or is closed, and is invoiced ("F"). Each order goes in a transaction of its
/// own under its edit lock, which tests its lines again; an order that someone is editing stays, without a word, for
/// a later run. Returns how many orders went.
int purgePurchaseOrders(Context& ctx, QDate upTo);

} // namespace orbelin
