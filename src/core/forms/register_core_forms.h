#pragma once

namespace orbelin {

class FormRegistry;

/// The windows of the application core: login, sessions, settings, users and rights, quick menu, maintenance.
void registerCoreForms(FormRegistry& forms);

} // namespace orbelin
