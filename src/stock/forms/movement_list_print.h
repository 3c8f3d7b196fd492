#pragma once

namespace orbelin {

class FormRegistry;

/// The print of the stock movement log per article or per supplier.
void registerMovementListPrint(FormRegistry& forms);

} // namespace orbelin
