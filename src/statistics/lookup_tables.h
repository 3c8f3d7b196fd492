#pragma once

#include "core/context.h"

#include <QHash>

// The small code tables that a list of the history reads once before its lines: by code, what the list prints.

namespace orbelin {

/// `ag_naam` by `ag_cod`.
QHash<QString, QString> agentNames(Context& ctx);
/// The agent `kl_agt` of every customer, by `kl_cod`: a list reads its lines without a look-up of the customer each.
QHash<QString, QString> customerAgents(Context& ctx);
/// `gr_oms` by `gr_cod`.
QHash<QString, QString> groupDescriptions(Context& ctx);

} // namespace orbelin
