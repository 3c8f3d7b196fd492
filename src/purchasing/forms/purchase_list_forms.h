#pragma once

namespace orbelin {

class FormRegistry;

/// `prtbscon`, the print of the order lines that the consultation selected, and `prtbing`, the list of goods
/// received in a period.
void registerPurchaseListForms(FormRegistry& forms);

} // namespace orbelin
