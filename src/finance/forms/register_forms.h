#pragma once

namespace orbelin {

class FormRegistry;

/// The transfer of invoices and credit notes to the accounting, the fixed-asset card and the intrastat split.
void registerFinanceForms(FormRegistry& forms);

} // namespace orbelin
