#pragma once

#include "ui/form.h"

namespace orbelin {

/// `login` and `chpw`: the login dialog, and the change of a password.
void registerLoginForms(FormRegistry& forms);

/// The login for the user proposed by start-up. True when somebody logged in, also without the dialog when the user
/// has no password and may come in so.
bool runLogin(Context& ctx, const QString& proposed, bool nameWasGiven);

} // namespace orbelin
