#pragma once

namespace orbelin {

class FormRegistry;

/// The windows of printing: the printer set-up, the printer scan, flows and paper types, the document settings and
/// the layout editor.
void registerPrintingForms(FormRegistry& forms);

} // namespace orbelin
