#pragma once

#include "ui/form_registry.h"

namespace orbelin {

/// The customer code that the opening form gives as its first parameter, zero-padded to the six characters of a code;
/// blank when none is given.
QString givenCustomer(const FormArguments& parameters);

} // namespace orbelin
