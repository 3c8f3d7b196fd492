#pragma once

#include "core/context.h"
#include "printing/printer_list.h"

namespace orbelin {

class FormRegistry;

/// The user's printers from the list file. When there is none, the scan dialog makes it, unless `doNotShow`; a list
/// that cannot be stored is told once, and the scanned printers serve for this session.
/// One of the named procedures that the program offers; nothing in the program calls it now.
std::vector<printing::KeptPrinter> loadPrinters(Context& ctx, bool doNotShow = false);

void registerPrinterScan(FormRegistry& forms);

} // namespace orbelin
