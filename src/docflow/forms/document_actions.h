#pragma once

#include "docflow/flow_support.h"
#include "documents/document_kind.h"
#include "ui/form_registry.h"

namespace orbelin {

class DocumentForm;

/// Opens a form of another part of the program when it is there.
void openIfThere(Context& ctx, const QString& name, FormArguments arguments);

/// Prints each document made through that print form, at once, when the form is there.
AfterCommit printWith(Context& ctx, const QString& printForm);

/// Tells the user, in passing, the numbers of the documents just made: "Magazijnbon 00000012 aangemaakt".
void tellMade(Context& ctx, const QString& one, const QString& many, QStringList numbers);

/// The entries of a document window's "Acties" menu that turn its document into the next one, copy or purge it.
void addFlowActions(DocumentForm& form, DocumentKind kind);

} // namespace orbelin
