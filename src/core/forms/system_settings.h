#pragma once

namespace orbelin {

class FormRegistry;

/// `systeem`: the dossier's settings, and `kivopties`: the switches of the workstation and the user.
void registerSettingsForms(FormRegistry& forms);
void registerOptionsForm(FormRegistry& forms);

} // namespace orbelin
