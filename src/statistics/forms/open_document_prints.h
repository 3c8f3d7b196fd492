#pragma once

namespace orbelin {

class FormRegistry;

/// The lists of open delivery notes and order lines, and a customer's order list.
void registerOpenDocumentPrints(FormRegistry& forms);

} // namespace orbelin
