#pragma once

#include "core/printer_list.h"

namespace orbelin {

class FormRegistry;

/// Shows "Setup printers" once: the printers that the user confirmed, written to the list file (a list that cannot be
/// stored is told), or nothing when the window was closed without "Ok".
PrinterScanAnswer showPrinterScan(Context& ctx);

/// Registers `kivloadprinters` and makes it the scan that `loadPrinters` shows.
void registerPrinterScan(FormRegistry& forms);

} // namespace orbelin
