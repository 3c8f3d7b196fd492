#pragma once

#include <QImage>
#include <QList>
#include <QPolygonF>
#include <QRect>
#include <QString>

namespace orbelin {

/// The screen of the signature pad, in its own pixels: the signing window, which alone takes ink, and the two touch
/// areas that the layout picture shows as its buttons.
namespace signpad {
inline constexpr QSize screen{320, 240};
inline constexpr QRect window{3, 35, 309, 200};
inline constexpr QRect clearArea{30, 20, 80, 33};
inline constexpr QRect confirmArea{250, 20, 20, 33};
} // namespace signpad

/// The strokes of a signature, each the points that the pen passed while down, in the pad's pixels.
using SignatureStrokes = QList<QPolygonF>;

/// The signature black on white, zoomed to fill an image of `size` around its centre and drawn with ink of
/// `penWidth` pixels; white without strokes.
QImage signatureImage(const SignatureStrokes& strokes, QSize size = {309, 200}, int penWidth = 8);

/// The file of a signature: "HandTekening_", the trimmed stem and ".jpg" in the folder; empty when the folder or the
/// stem is blank.
QString signatureFile(const QString& folder, const QString& stem);

/// Writes the image as a JPEG under a temporary name that replaces the file only once it is whole; false when the
/// file could not be written.
bool writeSignature(const QImage& image, const QString& path);

} // namespace orbelin
