#pragma once

#include "ui/form_registry.h"

namespace orbelin {

/// The print of open invoices and credit notes, `prtfak` (number, print at once, kind "F" or "K"), and their reprint
/// from the history, `prtherfk`.
void registerInvoicePrintForms(FormRegistry& forms);

} // namespace orbelin
