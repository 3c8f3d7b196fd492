#pragma once

#include "ui/form_registry.h"

namespace orbelin {

/// "Uurregistraties": an employee's hours of one day, and the dialog that adds or changes one registration.
void registerHourForms(FormRegistry& forms);

} // namespace orbelin
