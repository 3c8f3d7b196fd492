#pragma once

namespace orbelin {

class FormRegistry;

/// The form of the fixed services, and the look-ups of projects and fixed services.
void registerProjectForms(FormRegistry& forms);

} // namespace orbelin
