#pragma once

namespace orbelin {

class FormRegistry;

/// The windows of the document flow: the invoicing and credit-note runs.
void registerDocflowForms(FormRegistry& forms);

} // namespace orbelin
