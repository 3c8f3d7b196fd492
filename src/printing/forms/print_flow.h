#pragma once

namespace orbelin {

class FormRegistry;

/// The paper types of the firm with this PC's printers, and the flows of the document codes over them.
void registerPrintFlow(FormRegistry& forms);

} // namespace orbelin
