#pragma once

namespace orbelin {

class FormRegistry;

/// The windows of the document flow: the invoicing and credit-note runs, copies and purges.
void registerDocflowForms(FormRegistry& forms);
/// The copies of an order or quote, and the purges.
void registerCopyAndPurgeForms(FormRegistry& forms);

} // namespace orbelin
