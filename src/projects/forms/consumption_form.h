#pragma once

#include "ui/form_registry.h"

namespace orbelin {

/// Opens the planned consumption of the project.
/// One of the named procedures that the program offers; nothing in the program calls it now.
void PjVerbr(FormRegistry& forms, const QString& project);

/// "Verbruik": the material planned for a project, per article, with its average purchase price.
void registerConsumptionForm(FormRegistry& forms);

} // namespace orbelin
