#pragma once

namespace orbelin {

class FormRegistry;

/// The credit control of the customers, the ageing balance and the monthly debtor file.
void registerCreditForms(FormRegistry& forms);

} // namespace orbelin
