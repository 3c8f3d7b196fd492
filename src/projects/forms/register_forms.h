#pragma once

namespace orbelin {

class FormRegistry;

/// The look-ups of projects and fixed services.
void registerProjectForms(FormRegistry& forms);

} // namespace orbelin
