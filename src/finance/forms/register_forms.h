#pragma once

namespace orbelin {

class FormRegistry;

/// The transfer of invoices and credit notes to the accounting.
void registerFinanceForms(FormRegistry& forms);

} // namespace orbelin
