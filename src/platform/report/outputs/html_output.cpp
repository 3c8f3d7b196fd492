/*
 * Writes a print as one HTML document, page by page. Every page becomes a section of the paper's
 * size, in which each mark is an element placed absolutely in millimetres. The head is written
 * together with the first page, because it needs that page's paper, and finish() closes the
 * document. Pictures are embedded in the text, so the result refers to no other files.
 */
#include "platform/files/whole_file.h"
#include "platform/report/outputs/output.h"
#include "platform/report/page_painter.h"

#include <QRegularExpression>

namespace orbelin::report {
namespace {

// %1 is the title and %2 the rule for the first page's paper. The rule for `section > *` matters
// to the marks: `pre` keeps their line breaks and `border-box` keeps a border within the given
// size.
constexpr auto head = R"(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<title>%1</title>
<style>
body { margin: 0; background: #d8dade; }
section { position: relative; margin: 6mm auto; overflow: hidden; background: white; box-shadow: 0 1px 4px #0006; }
section > * { position: absolute; box-sizing: border-box; overflow: visible; white-space: pre; line-height: 1.2; }
%2
@media print { body { background: none; } section { margin: 0; box-shadow: none; } section + section { break-before: page; } }
</style>
</head>
<body>
)";

// Writes a decimal point whatever the locale, as CSS requires: 12.5 becomes `12.50mm`.
QString mm(double length)
{
    return QString::number(length, 'f', 2) + "mm";
}

QString position(const QRectF& rect)
{
    return QString("left:%1;top:%2;width:%3;height:%4")
        .arg(mm(rect.x()), mm(rect.y()), mm(rect.width()), mm(rect.height()));
}

QString textHtml(const Mark& mark)
{
    // The font name stands between quotes within an attribute, where a quote of its own would end
    // the style early.
    static const QRegularExpression notInAName("[^\\w -]");
    const Style& style = mark.style;
    QString css = position(mark.rect) + QString(";font-size:%1pt;font-family:'%2',Arial,sans-serif")
                                            .arg(QString::number(style.size), QString(style.font).remove(notInAName));
    if (style.bold)
        css += ";font-weight:bold";
    if (style.italic)
        css += ";font-style:italic";
    if (style.underline)
        css += ";text-decoration:underline";
    // Left alignment and, below, black are what the browser does by itself, so they are not
    // written.
    if (style.align != Align::Left)
        css += style.align == Align::Right ? ";text-align:right" : ";text-align:center";
    if (style.color != Qt::black)
        css += ";color:" + style.color.name();
    // The lines are joined before escaping; the line breaks survive it and show through
    // `white-space: pre`.
    return QString("<div style=\"%1\">%2</div>\n").arg(css, mark.lines.join('\n').toHtmlEscaped());
}

QString boxHtml(const Mark& mark)
{
    QString css = position(mark.rect);
    // Without a pen there is no border, and without a valid fill whatever lies beneath stays
    // visible.
    if (mark.style.pen > 0)
        css += QString(";border:%1 solid %2").arg(mm(mark.style.pen), mark.style.color.name());
    if (mark.style.fill.isValid())
        css += ";background:" + mark.style.fill.name();
    return QString("<div style=\"%1\"></div>\n").arg(css);
}

// Runs from the top left to the bottom right of the mark's rectangle. A horizontal line of 186 mm
// gets a frame of 186 by 1, but keeps y2 at 0. The half of the stroke that falls outside the frame
// shows because the head sets `overflow: visible`.
QString lineHtml(const Mark& mark)
{
    // A drawing without width or height is not shown at all.
    const QRectF frame(mark.rect.topLeft(), mark.rect.size().expandedTo({1, 1}));
    return QString("<svg style=\"%1\"><line x2=\"%2\" y2=\"%3\" stroke=\"%4\" stroke-width=\"%5\"/></svg>\n")
        .arg(position(frame), mm(mark.rect.width()), mm(mark.rect.height()), mark.style.color.name(),
             mm(mark.style.pen));
}

/// The paper of a page, named for the browser's print, so that its own paper does not cut or spill the page. The
/// page holds the print's margins itself.
QString pageRule(const QString& name, QSizeF paper)
{
    // The name is followed directly by the brace, so callers add a blank to it; an empty name
    // gives the rule for all pages.
    return QString("@page %1{ size: %2 %3; margin: 0; }\n").arg(name, mm(paper.width()), mm(paper.height()));
}

/// The name of the browser's page of that paper.
QString pageName(QSizeF paper)
{
    // Counts in tenths of a millimetre, as a CSS name cannot hold a bare decimal point: 210 by 297
    // gives `paper2100x2970`.
    return QString("paper%1x%2").arg(qRound(paper.width() * 10)).arg(qRound(paper.height() * 10));
}

/// One self-contained file that shows the pages as they print.
class HtmlOutput : public Output {
public:
    // The file is only referred to and has to outlive the output.
    HtmlOutput(AtomicFile& file, const QString& title) : m_file(file), m_title(title) {}

    void addPage(const Page& page) override
    {
        const QString name = pageName(page.size);
        QString html;
        // No paper noted yet means that the head is still to be written, so this test has to
        // precede the noting of the name below.
        if (m_papers.isEmpty())
            m_file.write(QString(head).arg(m_title.toHtmlEscaped(), pageRule({}, page.size)).toUtf8());
        if (!m_papers.contains(name)) {
            // A print of several papers names each, for browsers that give a page its own paper.
            m_papers << name;
            html += "<style>\n" + pageRule(name + ' ', page.size) + "</style>\n";
        }
        html += QString("<section style=\"page:%1;width:%2;height:%3\">\n")
                    .arg(name, mm(page.size.width()), mm(page.size.height()));
        // Later elements cover earlier ones, so the order of blocks and marks has to be kept.
        for (const Block& block : page.blocks) {
            for (const Mark& mark : block.marks)
                html += markHtml(mark);
        }
        m_file.write((html + "</section>\n").toUtf8());
    }

    void finish() override
    {
        // A print without pages still gets a head, with A4 as its paper, so that the document is
        // complete.
        if (m_papers.isEmpty())
            m_file.write(QString(head).arg(m_title.toHtmlEscaped(), pageRule({}, {210, 297})).toUtf8());
        m_file.write("</body>\n</html>\n");
    }

private:
    QString markHtml(const Mark& mark)
    {
        if (mark.kind == MarkKind::Text)
            return textHtml(mark);
        if (mark.kind == MarkKind::Line)
            return lineHtml(mark);
        if (mark.kind == MarkKind::Box)
            return boxHtml(mark);
        // What is neither text, line nor box is drawn as a PNG and embedded as base64.
        return QString("<img style=\"%1\" alt=\"\" src=\"data:image/png;base64,%2\">\n")
            .arg(position(mark.rect), QString::fromLatin1(m_pictures.png(mark).toBase64()));
    }

    AtomicFile& m_file;
    QString m_title;
    QStringList m_papers;
    PagePainter m_pictures;
};

} // namespace

std::unique_ptr<Output> htmlOutput(AtomicFile& file, const QString& title)
{
    return std::make_unique<HtmlOutput>(file, title);
}

} // namespace orbelin::report
