#pragma once

#include "core/printer_list.h"

#include <vector>

namespace orbelin::report {
class Printers;
}

namespace orbelin::printing {

/// The printers of this PC as the scan shows them, in the system's order, with the paper that each driver reports.
std::vector<KeptPrinter> scanPrinters(const report::Printers& printers);

} // namespace orbelin::printing
