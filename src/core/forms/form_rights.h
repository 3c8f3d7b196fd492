#pragma once

#include "core/form_rights.h"

namespace orbelin {

class FormRegistry;

/// `permis`, the editor of those rights, which any form opens on Ctrl+F11.
void registerFormRights(FormRegistry& forms);

} // namespace orbelin
