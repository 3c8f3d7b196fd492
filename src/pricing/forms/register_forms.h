#pragma once

namespace orbelin {

class FormRegistry;

/// Makes the forms of articles and prices known to the program.
void registerPricingForms(FormRegistry& forms);

} // namespace orbelin
