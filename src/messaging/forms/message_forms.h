#pragma once

#include "ui/form.h"

namespace orbelin {

/// "Verstuur een bericht": a message to one user or all, at once or later, once or repeated.
void registerSendMessageForm(FormRegistry& forms);
/// "Systeemberichten": finds the running programs, shows them an urgent text, or closes them.
void registerSystemPanel(FormRegistry& forms);

} // namespace orbelin
