#pragma once

namespace orbelin {

class FormRegistry;

/// The lists of open delivery notes and order lines, and a customer's order list. The name is its own: the document
/// flow registers its open-document prints under another, and two functions of one name would link as one.
void registerSalesChainPrints(FormRegistry& forms);

} // namespace orbelin
