#pragma once

#include "documents/document_kind.h"

#include <functional>

namespace orbelin {

class DocumentForm;
class FormRegistry;

/// The forms and look-ups of the sales documents.
void registerDocumentForms(FormRegistry& forms);

/// Adds to each new document window of the kind, such as the entries and hooks of the subsystems that take the
/// document further; whether it is registered before or after the windows does not matter.
void extendDocumentForm(FormRegistry& forms, DocumentKind kind, std::function<void(DocumentForm&)> extension);

} // namespace orbelin
