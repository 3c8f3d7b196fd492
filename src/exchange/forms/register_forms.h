#pragma once

namespace orbelin {

class FormRegistry;

/// The command window of support staff.
void registerExchangeForms(FormRegistry& forms);

} // namespace orbelin
