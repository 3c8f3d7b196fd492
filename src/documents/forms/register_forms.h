#pragma once

namespace orbelin {

class FormRegistry;

/// The look-ups of the sales documents.
void registerDocumentForms(FormRegistry& forms);

} // namespace orbelin
