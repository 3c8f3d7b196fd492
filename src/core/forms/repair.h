#pragma once

#include "core/table_repair.h"

namespace orbelin {

class FormRegistry;

/// `kivrepair`, the check and repair of one dossier's database, opened with the dossier's folder; and `kivrepairdel`,
/// in which the user marks the suspect rows that go.
void registerRepairForms(FormRegistry& forms);

} // namespace orbelin
