#pragma once

namespace orbelin {

class FormRegistry;

/// "Document instellingen": numbering, fixed texts, copies, printers and print options per kind of document.
void registerDocumentSettings(FormRegistry& forms);

} // namespace orbelin
