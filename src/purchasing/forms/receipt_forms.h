#pragma once

namespace orbelin {

class FormRegistry;

/// The receipt of purchase orders: the selection of open lines, the bulk receipt and the manual line.
void registerReceiptForms(FormRegistry& forms);

} // namespace orbelin
