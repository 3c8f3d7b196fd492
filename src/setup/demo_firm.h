#pragma once

#include "core/context.h"

namespace orbelin {

/// Turns a model dossier into a small wholesaler to look around in: the invented parties, articles and prices of
/// `resources/demo`, two years of invoices and open documents of every kind, all dated back from today.
void fillDemoFirm(Context& ctx);

} // namespace orbelin
