#pragma once

#include "core/context.h"

namespace orbelin {

/// Copies a purchase order with its lines under a new number, after the user confirms, as a fresh order: nothing
/// received, invoiced, cancelled or printed. Its lines count as on order. Header, lines and their stock movements are
/// written in one transaction. Returns the new number, or empty when nothing was copied.
QString CopyBest(Context& ctx, const QString& order);

} // namespace orbelin
