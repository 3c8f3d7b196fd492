/*
 * Builds an RTF document whose tables of fonts and colours stand at the head, though they are
 * known only after the last mark. The body therefore goes to a temporary file, while the tables
 * grow as marks are converted. finish() writes the head and copies the body behind it, so no
 * content can be added after that. A section has to be started before the first content.
 */
#include "platform/report/outputs/rtf_document.h"

#include "platform/files/whole_file.h"

namespace orbelin::report {
namespace {

QByteArray escaped(const QString& text)
{
    QByteArray rtf;
    for (const QChar character : text) {
        if (character == '\n')
            rtf += "\\line ";
        else if (character.unicode() > '~' || QStringView(u"\\{}").contains(character))
            rtf += "\\u" + QByteArray::number(short(character.unicode())) + "\\'3f";
        else
            rtf += character.toLatin1();
    }
    return rtf;
}

// Entries are only appended, so a number already written into the body stays right. Colours count
// from 1, because entry 0 of the colour table is the automatic colour.
template <class T>
QByteArray numberIn(QList<T>& table, const T& entry, int first)
{
    if (!table.contains(entry))
        table << entry;
    return QByteArray::number(table.indexOf(entry) + first);
}

} // namespace

// RTF measures in twentieths of a point: 25.4 mm is 72 points and gives 1440.
QByteArray rtfLength(const char* word, double millimetres)
{
    return word + QByteArray::number(qRound(millimetres / millimetresPerPoint * 20));
}

RtfDocument::RtfDocument(AtomicFile& file) : m_file(file)
{
    if (!m_body.open())
        throw FileError::writing(m_body.fileTemplate(), m_body.errorString());
}

void RtfDocument::startSection(QSizeF paper, QMarginsF margins, bool onSamePage)
{
    // The first paper also serves the head of the document. Any later section first closes the one
    // before, with a paragraph of 1 point that takes hardly any room.
    if (m_firstPaper.isEmpty())
        m_firstPaper = rtfLength("\\paperw", paper.width()) + rtfLength("\\paperh", paper.height());
    else
        add("\\pard\\plain\\fs2\\sect");
    add(QByteArray("\\sectd") + (onSamePage ? "\\sbknone" : "\\sbkpage") +
        QByteArray(paper.width() > paper.height() ? "\\lndscpsxn" : "") + rtfLength("\\pgwsxn", paper.width()) +
        rtfLength("\\pghsxn", paper.height()) + rtfLength("\\marglsxn", margins.left()) +
        rtfLength("\\margtsxn", margins.top()) + rtfLength("\\margrsxn", margins.right()) +
        rtfLength("\\margbsxn", margins.bottom()) + '\n');
}

void RtfDocument::add(const QByteArray& rtf)
{
    if (m_body.write(rtf) != rtf.size())
        throw FileError::writing(m_body.fileName(), m_body.errorString());
}

QByteArray RtfDocument::content(const Mark& mark, const QString& text)
{
    const Style& style = mark.style;
    QByteArray rtf = style.align == Align::Right ? "\\qr" : style.align == Align::Centre ? "\\qc" : "\\ql";
    if (mark.kind != MarkKind::Text) {
        return rtf + "{\\pict\\pngblip" + rtfLength("\\picwgoal", mark.rect.width()) +
               rtfLength("\\pichgoal", mark.rect.height()) + '\n' + m_pictures.png(mark).toHex() + '}';
    }
    rtf += "\\f" + numberIn(m_fonts, style.font, 0) + "\\cf" + numberIn(m_colors, style.color, 1);
    // Counted in half points: 7.5 gives 15, and 8.3 is cut down to 16.
    rtf += "\\fs" + QByteArray::number(int(style.size * 2));
    rtf += QByteArray(style.bold ? "\\b" : "") + (style.italic ? "\\i" : "") + (style.underline ? "\\ul" : "");
    return rtf + ' ' + escaped(text);
}

QByteArray RtfDocument::background(const QColor& fill)
{
    return "\\cbpat" + numberIn(m_colors, fill, 1);
}

QByteArray RtfDocument::cellBackground(const QColor& fill)
{
    return "\\clcbpat" + numberIn(m_colors, fill, 1);
}

void RtfDocument::finish()
{
    // The brace closes the group that the head, written next, opens.
    add("\\pard\\plain\\fs2\\par}\n");
    QByteArray head = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl";
    for (qsizetype font = 0; font < m_fonts.size(); ++font)
        head += "{\\f" + QByteArray::number(font) + "\\fswiss " + escaped(m_fonts[font]) + "{\\*\\falt Arial};}";
    head += "}{\\colortbl;";
    for (const QColor& color : m_colors)
        head += QString("\\red%1\\green%2\\blue%3;").arg(color.red()).arg(color.green()).arg(color.blue()).toLatin1();
    m_file.write(head + '}' + m_firstPaper + '\n');

    if (!m_body.flush() || !m_body.seek(0))
        throw FileError::writing(m_body.fileName(), m_body.errorString());
    while (!m_body.atEnd()) {
        const QByteArray piece = m_body.read(1 << 20);
        // Nothing read before the end means a failure; without this check the loop would never
        // end.
        if (piece.isEmpty())
            throw FileError::reading(m_body.fileName(), m_body.errorString());
        m_file.write(piece);
    }
}

} // namespace orbelin::report
