/*
 * Turns pen strokes into a picture and files it as a JPEG. `signatureImage` measures the ink,
 * scales it to the image and draws it, `signatureFile` builds the path, and `writeSignature`
 * saves. The three share no state, so the caller passes the image and path along.
 */
#include "devices/signature.h"

#include <QDir>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>

namespace orbelin {

QImage signatureImage(const SignatureStrokes& strokes, QSize size, int penWidth)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    qreal left = 0, top = 0, right = 0, bottom = 0;
    bool inked = false;
    for (const QPolygonF& stroke : strokes)
        for (const QPointF& point : stroke) {
            // The first point sets all four edges. Starting from zero would stretch the bounds to
            // the pad's corner.
            left = inked ? std::min(left, point.x()) : point.x();
            right = inked ? std::max(right, point.x()) : point.x();
            top = inked ? std::min(top, point.y()) : point.y();
            bottom = inked ? std::max(bottom, point.y()) : point.y();
            inked = true;
        }
    if (!inked)
        return image;
    const QRectF bounds(QPointF(left, top), QPointF(right, bottom));
    // The ink stays inside the image: the zoom leaves half a pen's width free beyond the ends of the strokes. A dot or
    // a straight line has no height or width, and is zoomed by its other side alone.
    const qreal room = 2.0 * penWidth;
    constexpr qreal unbounded = 1e9;
    // With the default 309 by 200 image and a pen of 8, room is 16. Ink 100 wide and 50 high gives
    // 2.93 across and 3.68 down, and the smaller is used so that both sides fit.
    const qreal across = bounds.width() > 0 ? (size.width() - room) / bounds.width() : unbounded;
    const qreal down = bounds.height() > 0 ? (size.height() - room) / bounds.height() : unbounded;
    const qreal zoom = std::min(across, down) >= unbounded ? 1.0 : std::min(across, down);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The painter applies these to a point in reverse order: the ink's centre moves to the origin,
    // is scaled there, and then goes to the middle of the image.
    painter.translate(size.width() / 2.0, size.height() / 2.0);
    painter.scale(zoom, zoom);
    painter.translate(-bounds.center());
    // The scale also widens the pen, so the width is divided by it first and comes out as
    // `penWidth` pixels.
    QPen pen(Qt::black, penWidth / zoom, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    for (const QPolygonF& stroke : strokes) {
        // A polyline needs two points to show anything, so a tap of the pen is drawn as a dot.
        if (stroke.size() == 1)
            painter.drawPoint(stroke.first());
        else
            painter.drawPolyline(stroke);
    }
    return image;
}

QString signatureFile(const QString& folder, const QString& stem)
{
    if (folder.trimmed().isEmpty() || stem.trimmed().isEmpty())
        return {};
    return QDir(folder.trimmed()).filePath("HandTekening_" + stem.trimmed() + ".jpg");
}

bool writeSignature(const QImage& image, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "jpg");
    if (!writer.write(image)) {
        // Dropping the temporary file leaves an earlier signature at this path as it was.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace orbelin
