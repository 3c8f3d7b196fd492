#include "printing/printer_list.h"

#include "platform/report/printers.h"

#include <QPageSize>

namespace orbelin::printing {

std::vector<KeptPrinter> scanPrinters(const report::Printers& printers)
{
    std::vector<KeptPrinter> scanned;
    for (const QString& name : printers.names()) {
        KeptPrinter printer{.name = name};
        if (const auto info = printers.info(name)) {
            printer.port = info->port;
            const QSizeF paper = info->paper;
            printer.paperSize = paperSizeCode(paper);
            printer.paperLength = qRound(paper.height() * 10);
            printer.paperWidth = qRound(paper.width() * 10);
        }
        scanned.push_back(printer);
    }
    return scanned;
}

int paperSizeCode(QSizeF millimetres)
{
    if (millimetres.isEmpty())
        return 0;
    return QPageSize(millimetres, QPageSize::Millimeter).windowsId();
}

} // namespace orbelin::printing
