#pragma once

#include "ui/form_registry.h"

namespace orbelin {

/// "Opvolging projecten": the projects that match the choices, newest first, each opening in the project form.
void registerProjectFollowUp(FormRegistry& forms);

} // namespace orbelin
