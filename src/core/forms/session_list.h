#pragma once

#include "ui/form.h"

namespace orbelin {

/// `kivuserlog`, the sessions of every dossier, from which a message or a close-down is sent; and `kivuserlog_message`,
/// which asks what to send.
void registerSessionForms(FormRegistry& forms);

/// Alt+F7: the list of sessions.
void showusers(Context& ctx);

} // namespace orbelin
