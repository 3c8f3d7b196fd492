#pragma once

#include "platform/report/layout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>

#include <deque>

namespace orbelin::report {

/// Painters work in tenths of a point, in which every font has a whole size.
inline constexpr double unitsPerMillimetre = 10 / millimetresPerPoint;

/// Measures and breaks texts, the same on every device. Widths are millimetres.
class Typesetter {
public:
    /// For a painter that works in `unitsPerMillimetre`.
    static QFont font(const Style& style);

    double width(QStringView text, const Style& style);
    /// Breaks at line ends, then between words, and inside a word only when it is wider than a line.
    QStringList wrap(const QString& text, const Style& style, double width);
    /// As much of the text as fits, followed by "…".
    QString elide(const QString& text, const Style& style, double width);

private:
    /// A font at one large size, with the widths of the characters met so far.
    struct Face {
        Style style;
        QFontMetricsF metrics;
        QHash<char16_t, double> advances;
    };

    Face& faceOf(const Style& style);
    /// How many characters fit.
    qsizetype fitting(QStringView text, const Style& style, double width);
    static double advance(Face& face, QChar character, double size);

    std::deque<Face> m_faces;
};

} // namespace orbelin::report
