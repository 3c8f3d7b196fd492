/*
 * Measures texts in millimetres from character widths taken once at one large size, and breaks or
 * shortens them by those widths. `width`, `wrap` and `elide` all go through `advance`, which
 * scales a stored width to the size asked for. `faceOf` finds or makes the store for a font, so a
 * character is measured at its first use only.
 */
#include "platform/report/typesetter.h"

namespace orbelin::report {
namespace {

constexpr double measuredSize = 100;
// Millimetres a line may run over, so that rounding in the sums does not break a text given
// exactly its own `width`.
constexpr double tolerance = 0.01;

} // namespace

QFont Typesetter::font(const Style& style)
{
    QFont font(style.font);
    font.setPixelSize(std::max(1, qRound(style.size * 10)));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    // A text is then exactly as wide as its characters, at any size.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double Typesetter::width(QStringView text, const Style& style)
{
    Face& face = faceOf(style);
    double total = 0;
    for (const QChar character : text)
        total += advance(face, character, style.size);
    return total;
}

QStringList Typesetter::wrap(const QString& text, const Style& style, double width)
{
    QStringList lines;
    for (QStringView rest : QStringView(text).split('\n')) {
        // Runs once even for an empty part, which keeps the empty lines of the text.
        do {
            qsizetype end = fitting(rest, style, width);
            if (end < rest.size()) {
                // The search starts at the first character that does not fit, since the words
                // before it fit whole when that is a blank. Taking at least one character keeps a
                // very narrow width from looping forever.
                const qsizetype blank = rest.lastIndexOf(' ', end);
                end = blank > 0 ? blank : std::max<qsizetype>(end, 1);
            }
            lines << rest.first(end).toString();
            rest = rest.sliced(end).trimmed();
        } while (!rest.isEmpty());
    }
    return lines;
}

QString Typesetter::elide(const QString& text, const Style& style, double width)
{
    const QString ellipsis = QStringLiteral("…");
    return text.first(fitting(text, style, width - this->width(ellipsis, style))) + ellipsis;
}

Typesetter::Face& Typesetter::faceOf(const Style& style)
{
    // Size and underline are not compared, as neither changes the stored widths.
    for (Face& face : m_faces) {
        if (face.style.bold == style.bold && face.style.italic == style.italic && face.style.font == style.font)
            return face;
    }
    Style large = style;
    large.size = measuredSize;
    return m_faces.emplace_back(Face{large, QFontMetricsF(font(large))});
}

qsizetype Typesetter::fitting(QStringView text, const Style& style, double width)
{
    Face& face = faceOf(style);
    for (qsizetype count = 0; count < text.size(); ++count) {
        width -= advance(face, text[count], style.size);
        if (width < -tolerance)
            return count;
    }
    return text.size();
}

double Typesetter::advance(Face& face, QChar character, double size)
{
    auto known = face.advances.constFind(character.unicode());
    if (known == face.advances.cend())
        known = face.advances.insert(character.unicode(), face.metrics.horizontalAdvance(character));
    // A character 500 units wide at size 100 takes 500 * 10 / 100 = 50 units at size 10.
    return *known * size / (measuredSize * unitsPerMillimetre);
}

} // namespace orbelin::report
