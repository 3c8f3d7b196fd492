/*
 * Draws each page of a print onto a page of one PDF. A single painter stays active from the first
 * page until finish(), which completes the document.
 */
#include "platform/files/whole_file.h"
#include "platform/report/error.h"
#include "platform/report/outputs/output.h"
#include "platform/report/page_painter.h"

#include <QPainter>
#include <QPdfWriter>

namespace orbelin::report {
namespace {

class PdfOutput : public Output {
public:
    PdfOutput(AtomicFile& file, const QString& title) : m_writer(&file.device())
    {
        // The writer counts in dots per inch, hence the 25.4; one unit of the painter then matches
        // one unit of the page painter.
        m_writer.setResolution(qRound(unitsPerMillimetre * 25.4));
        m_writer.setTitle(title);
        m_writer.setCreator("Orbelin");
    }

    void addPage(const Page& page) override
    {
        const bool landscape = page.size.width() > page.size.height();
        // The paper is given upright and turned by the orientation: 297 by 210 becomes 210 by 297
        // in landscape. The layout has to be set before the page is begun.
        const QPageSize paper(landscape ? page.size.transposed() : page.size, QPageSize::Millimeter);
        m_writer.setPageLayout(QPageLayout(paper, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, {}));
        check(m_painter.isActive() ? m_writer.newPage() : m_painter.begin(&m_writer));
        m_painter.setRenderHint(QPainter::LosslessImageRendering);
        m_pages.paint(m_painter, page);
    }

    // Ending a painter that never began fails as well, so a print without pages throws.
    void finish() override { check(m_painter.end()); }

private:
    static void check(bool succeeded)
    {
        if (!succeeded)
            throw Error("Het PDF-bestand kon niet gemaakt worden.");
    }

    // Declared before the painter, so that it is destroyed after it.
    QPdfWriter m_writer;
    QPainter m_painter;
    PagePainter m_pages;
};

} // namespace

std::unique_ptr<Output> pdfOutput(AtomicFile& file, const QString& title)
{
    return std::make_unique<PdfOutput>(file, title);
}

} // namespace orbelin::report
