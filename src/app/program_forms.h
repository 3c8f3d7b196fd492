#pragma once

namespace orbelin {

class FormRegistry;

/// Every window of the program, by its name. Each subsystem registers its own.
void registerProgramForms(FormRegistry& forms);

} // namespace orbelin
