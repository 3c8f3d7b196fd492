#pragma once

#include "office/odf_text.h"

#include <QSizeF>
#include <memory>

class QPagedPaintDevice;
class QTextDocument;

/// Lays an ODF text out for print with Qt's text layout: the paragraph and character styles, tables, pictures, page
/// breaks and page set-up that letters use. What lies beyond that subset is shown as plain text.
namespace orbelin::office {

struct PageSetup {
    QSizeF paper{210, 297}; ///< millimetres
    double top = 20, bottom = 20, left = 20, right = 20;
};

/// The page set-up of the document's first master page.
PageSetup pageSetupOf(const OdfText& document);

/// The document laid out for `device`, which must outlive it.
std::unique_ptr<QTextDocument> layOut(const OdfText& document, QPagedPaintDevice& device);

/// The document as a PDF, ready for a printer or a folder of PDF files.
QByteArray printedPdf(const OdfText& document, const QString& title);

} // namespace orbelin::office
