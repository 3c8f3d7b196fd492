#pragma once

#include "core/printer_list.h"

#include <QSizeF>

#include <vector>

namespace orbelin::report {
class Printers;
}

namespace orbelin::printing {

/// The printers of this PC as the scan shows them, in the system's order, with the paper that each driver reports.
std::vector<KeptPrinter> scanPrinters(const report::Printers& printers);

/// The system's number of a paper of `millimetres`, as a driver reports it: 9 for A4, 1 for Letter, 256 for a paper of
/// its own size.
int paperSizeCode(QSizeF millimetres);

} // namespace orbelin::printing
