#pragma once

#include "platform/report/printers.h"

/// The printers of the system's print service.
namespace orbelin::report::cups {

/// The default printer comes first.
QStringList printerNames();
std::optional<PrinterInfo> printerInfo(const QString& name);

/// Hands a PDF to the printer's queue. Throws `Error`, after which nothing of it is printed.
void submit(const QByteArray& pdf, const QString& title, QSizeF paper, const PrinterSetup& setup);

} // namespace orbelin::report::cups
