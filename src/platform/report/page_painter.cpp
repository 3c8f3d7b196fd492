/*
 * Draws marks, measured in millimetres, with a painter scaled to `unitsPerMillimetre`. A page is
 * painted block by block in its stored order, so later marks cover earlier ones, and each mark
 * goes to the routine for its kind. The PNG export sends a single mark down the same path onto an
 * image of its own. The last font and the decoded pictures are kept between calls.
 */
#include "platform/report/page_painter.h"

#include "platform/report/code128.h"
#include "platform/report/error.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <numeric>

namespace orbelin::report {
namespace {

constexpr double pixelsPerMillimetre = 300 / 25.4;
constexpr qsizetype pictureCacheBytes = 64 << 20;
/// Where the baseline lies in a line of text.
constexpr double baseline = 0.78;
/// The blank that a scanner needs on either side, in modules.
constexpr int quietZone = 10;
constexpr double widestModule = 0.5;

QRectF inUnits(const QRectF& rect)
{
    return {rect.topLeft() * unitsPerMillimetre, rect.size() * unitsPerMillimetre};
}

// At 300 pixels to the inch, a mark 50 mm wide gets 591 pixels. A mark without width or height
// still gets one pixel, as an empty image cannot be painted on.
QSize pixelsOf(const Mark& mark)
{
    return (mark.rect.size() * pixelsPerMillimetre).toSize().expandedTo({1, 1});
}

// The spare width is negative when the content is wider than the mark: aligned right it then
// sticks out on the left, centred on both sides.
double alignedLeft(const Mark& mark, double width)
{
    const double spare = mark.rect.width() - width;
    return mark.rect.left() + (mark.style.align == Align::Right    ? spare
                               : mark.style.align == Align::Centre ? spare / 2
                                                                   : 0);
}

// A width of 0 has to become no pen at all, as Qt draws a pen of width 0 as a line one pixel wide.
QPen penOf(const Style& style)
{
    if (style.pen <= 0 || !style.color.isValid())
        return Qt::NoPen;
    return QPen(style.color, style.pen * unitsPerMillimetre, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

void paintBarcode(QPainter& painter, const Mark& mark)
{
    const std::vector<int> widths = code128Bars(mark.value.text());
    // The quiet zones count as modules too: bars of 100 modules on a mark 30 mm wide make 120
    // modules of 0.25 mm. At 90 mm the cap of 0.5 applies, and the code takes 60 mm, placed by the
    // mark's alignment.
    const int modules = std::accumulate(widths.begin(), widths.end(), 2 * quietZone);
    const double module = std::min(widestModule, mark.rect.width() / modules);
    double left = alignedLeft(mark, modules * module) + quietZone * module;
    for (size_t index = 0; index < widths.size(); ++index) {
        // The widths alternate between bar and gap, beginning with a bar.
        if (index % 2 == 0)
            painter.fillRect(inUnits({left, mark.rect.top(), widths[index] * module, mark.rect.height()}), Qt::black);
        left += widths[index] * module;
    }
}

QImage readDrawing(const QString& path, QSize pixels)
{
    QSvgRenderer drawing(path);
    if (!drawing.isValid())
        return {};
    // The drawing is rendered at its final size, in its own proportions, so that it stays sharp.
    QImage image(drawing.defaultSize().scaled(pixels, Qt::KeepAspectRatio).expandedTo({1, 1}), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawing.render(&painter);
    return image;
}

QImage readPhoto(const QString& path, QSize pixels)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    // Photos are only made smaller here; a small one is enlarged when it is drawn. A failed read
    // gives a null image, which passes through to `picture`.
    const bool tooFine = image.width() > pixels.width() || image.height() > pixels.height();
    return tooFine ? image.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation) : image;
}

} // namespace

PagePainter::PagePainter() : m_pictures(pictureCacheBytes) {}

void PagePainter::paint(QPainter& painter, const Page& page)
{
    for (const Block& block : page.blocks) {
        for (const Mark& mark : block.marks)
            paint(painter, mark);
    }
}

void PagePainter::paint(QPainter& painter, const Mark& mark)
{
    const QRectF rect = inUnits(mark.rect);
    switch (mark.kind) {
    case MarkKind::Text:
        paintText(painter, mark);
        break;
    case MarkKind::Line:
        painter.setPen(penOf(mark.style));
        painter.drawLine(QLineF(rect.topLeft(), rect.bottomRight()));
        break;
    case MarkKind::Box:
        painter.setPen(penOf(mark.style));
        painter.setBrush(mark.style.fill.isValid() ? QBrush(mark.style.fill) : QBrush());
        painter.drawRect(rect);
        break;
    case MarkKind::Image:
        paintImage(painter, mark);
        break;
    case MarkKind::Barcode:
        paintBarcode(painter, mark);
        break;
    }
}

QByteArray PagePainter::png(const Mark& mark)
{
    QImage image(pixelsOf(mark), QImage::Format_ARGB32);
    // The quiet zone is not painted by the barcode itself, so its white has to come from the
    // background.
    image.fill(mark.kind == MarkKind::Barcode ? Qt::white : Qt::transparent);
    QPainter painter(&image);
    painter.scale(pixelsPerMillimetre / unitsPerMillimetre, pixelsPerMillimetre / unitsPerMillimetre);
    // Brings the mark's corner, wherever it lies on the page, to the image's origin. It follows
    // the scaling, so the shift is in painter units.
    painter.translate(-inUnits(mark.rect).topLeft());
    paint(painter, mark);
    painter.end();

    QBuffer buffer;
    image.save(&buffer, "PNG");
    return buffer.data();
}

void PagePainter::paintText(QPainter& painter, const Mark& mark)
{
    if (m_fontStyle != mark.style) {
        m_fontStyle = mark.style;
        m_font = Typesetter::font(mark.style);
    }
    // The painter may be another one than last time, or have had its font changed, so the
    // remembered style alone does not settle this.
    if (painter.font() != m_font)
        painter.setFont(m_font);
    painter.setPen(mark.style.color);

    // Text is drawn from its baseline: with lines of 5 mm the first lies 3.9 mm below the mark's
    // top.
    double y = mark.rect.top() + baseline * mark.style.lineHeight();
    for (const QString& line : mark.lines) {
        const double width = mark.style.align == Align::Left ? 0 : m_typesetter.width(line, mark.style);
        painter.drawText(QPointF(alignedLeft(mark, width), y) * unitsPerMillimetre, line);
        y += mark.style.lineHeight();
    }
}

void PagePainter::paintImage(QPainter& painter, const Mark& mark)
{
    const QImage image = picture(mark.value.text(), pixelsOf(mark));
    const QSizeF size = QSizeF(image.size()).scaled(mark.rect.size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(inUnits({QPointF(alignedLeft(mark, size.width()), mark.rect.top()), size}), image);
}

QImage PagePainter::picture(const QString& path, QSize pixels)
{
    // The size is part of the key, so a file shown at two sizes is kept twice. While an entry is
    // kept, changes to the file are not seen.
    const QString key = QString("%1x%2 ").arg(pixels.width()).arg(pixels.height()) + path;
    if (const QImage* known = m_pictures.object(key))
        return *known;
    const QImage image =
        path.endsWith(".svg", Qt::CaseInsensitive) ? readDrawing(path, pixels) : readPhoto(path, pixels);
    if (image.isNull())
        throw Error(QString("De afbeelding %1 kan niet gelezen worden.").arg(path));
    // The cache owns the copy and may delete it at once if it exceeds the limit, so the local
    // image is returned.
    m_pictures.insert(key, new QImage(image), image.sizeInBytes());
    return image;
}

} // namespace orbelin::report
