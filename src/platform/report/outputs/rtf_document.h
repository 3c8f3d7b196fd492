#pragma once

#include "platform/report/page_painter.h"

#include <QTemporaryFile>

namespace orbelin {
class AtomicFile;
}

namespace orbelin::report {

/// A length in twentieths of a point, after the control word that takes it.
QByteArray rtfLength(const char* word, double millimetres);

/// An RTF file in the making. Its body waits in a scratch file, as the fonts and colours must be listed before it.
class RtfDocument {
public:
    explicit RtfDocument(AtomicFile& file);

    /// Starts a new page when the document has begun, unless `onSamePage`.
    void startSection(QSizeF paper, QMarginsF margins, bool onSamePage = false);
    void add(const QByteArray& rtf);
    /// The mark's alignment and content, to go inside a paragraph. A text shows `text`.
    QByteArray content(const Mark& mark, const QString& text);
    /// A paragraph's background of that colour, to go before its content.
    QByteArray background(const QColor& fill);
    /// A table cell's background of that colour, to go before the cell's right edge.
    QByteArray cellBackground(const QColor& fill);
    void finish();

private:
    AtomicFile& m_file;
    QTemporaryFile m_body;
    QByteArray m_firstPaper;
    QStringList m_fonts;
    QList<QColor> m_colors;
    PagePainter m_pictures;
};

} // namespace orbelin::report
