#pragma once

namespace orbelin {

class FormRegistry;

/// The margin lists of the invoice history: per agent, per article group or article, per invoice, and the profit
/// figures per customer and group.
void registerMarginPrints(FormRegistry& forms);

} // namespace orbelin
