#pragma once

namespace orbelin {

class FormRegistry;

/// The print of the sales statistics.
void registerStatisticsForms(FormRegistry& forms);

} // namespace orbelin
