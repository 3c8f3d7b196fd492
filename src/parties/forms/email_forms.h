#pragma once

namespace orbelin {

class FormRegistry;

/// `ExpEmail`, which writes the file of the customers' e-mail addresses, and the pickers `kivklant_email_select` and
/// `kivklant_kontact_select`, opened modally with a customer's code: their answer is the ticked addresses, or names,
/// joined by ";", and empty when cancelled.
void registerEmailForms(FormRegistry& forms);

} // namespace orbelin
