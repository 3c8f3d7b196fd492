#pragma once

namespace orbelin {

class FormRegistry;

/// `kivmenudefine`: a user picks and orders the commands of his quick menu, or imports the catalogue.
void registerQuickMenuDefinition(FormRegistry& forms);

} // namespace orbelin
