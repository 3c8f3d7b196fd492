#pragma once

namespace orbelin {

class FormRegistry;

/// The forms and look-ups of the sales documents.
void registerDocumentForms(FormRegistry& forms);

} // namespace orbelin
