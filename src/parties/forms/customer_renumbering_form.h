#pragma once

#include "ui/form_registry.h"

namespace orbelin {

/// `updklt`, "Aanpassen klantengegevens": moves the documents of renumbered customers to their current number.
void registerCustomerRenumbering(FormRegistry& forms);

} // namespace orbelin
