#pragma once

#include "platform/report/page.h"
#include "platform/report/typesetter.h"

#include <QCache>
#include <QImage>

class QPainter;

namespace orbelin::report {

/// Draws pages with a painter that works in `unitsPerMillimetre`. A picture that cannot be read is an `Error`.
class PagePainter {
public:
    PagePainter();

    void paint(QPainter& painter, const Page& page);
    void paint(QPainter& painter, const Mark& mark);

    /// An image or barcode as a PNG of the mark's size, for formats that do not draw.
    QByteArray png(const Mark& mark);

private:
    void paintText(QPainter& painter, const Mark& mark);
    void paintImage(QPainter& painter, const Mark& mark);
    QImage picture(const QString& path, QSize pixels);

    Typesetter m_typesetter;
    QCache<QString, QImage> m_pictures;
    /// The font that was used last, which is mostly the next one too.
    std::optional<Style> m_fontStyle;
    QFont m_font;
};

} // namespace orbelin::report
