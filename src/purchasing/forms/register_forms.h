#pragma once

namespace orbelin {

class FormRegistry;

/// Makes the forms of purchase orders, proposals, price requests and receipts known to the program.
void registerPurchasingForms(FormRegistry& forms);

} // namespace orbelin
