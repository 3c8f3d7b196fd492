#pragma once

#include "ui/stored_properties.h"

namespace orbelin {

class KivForm;

/// Lets the user change the stored properties of `owner` or of one of its controls: a pop-up of the user properties,
/// or in the pro mode a window with all of them. The caller applies them afterwards.
void editProperties(KivForm& owner, const QString& path, const Properties& present);

} // namespace orbelin
