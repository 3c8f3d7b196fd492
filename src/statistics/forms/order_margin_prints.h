#pragma once

namespace orbelin {

class FormRegistry;

/// The margin checks of the quotes and orders on file, and their lines sold at an ad-hoc price.
void registerOrderMarginPrints(FormRegistry& forms);

} // namespace orbelin
