#include "office/odf_layout.h"

#include "office/odf_names.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextStream>
#include <QTextTable>

#include <array>
#include <numeric>

namespace orbelin::office {
namespace {

/// A length of the format ("2cm", "12pt", "0.5in") in points; `fallback` for what is none.
double points(const QString& length, double fallback = 0)
{
    static const QRegularExpression pattern(R"(^\s*(-?[0-9]*\.?[0-9]+)\s*(cm|mm|in|inch|pt|pc|px)?\s*$)");
    const auto match = pattern.match(length);
    if (!match.hasMatch())
        return fallback;
    const double number = match.captured(1).toDouble();
    const QString unit = match.captured(2);
    if (unit == "cm")
        return number * 72 / 2.54;
    if (unit == "mm")
        return number * 72 / 25.4;
    if (unit == "in" || unit == "inch")
        return number * 72;
    if (unit == "pc")
        return number * 12;
    if (unit == "px")
        return number * 0.75;
    return number;
}

struct Formats {
    QTextBlockFormat block;
    QTextCharFormat chars;
};

/// Where a column's style keeps its share of the table's width ("42402*"), beside its length in UserProperty.
constexpr int relativeWidth = QTextFormat::UserProperty + 1;

class Styles {
public:
    /// The styles of both parts; where both name a style, the content's, or for a header or footer the styles'.
    Styles(const OdfText& document, double pixelsPerPoint, bool stylesWin = false) : m_scale(pixelsPerPoint)
    {
        const QDomDocument* first = stylesWin ? &document.content() : &document.styles();
        const QDomDocument* last = stylesWin ? &document.styles() : &document.content();
        for (const QDomDocument* part : {first, last}) {
            const QDomElement root = part->documentElement();
            for (const char* group : {"styles", "automatic-styles"})
                for (QDomElement e = child(root, ns::office, group).firstChildElement(); !e.isNull();
                     e = e.nextSiblingElement()) {
                    if (e.localName() == "default-style")
                        m_defaults.insert(e.attributeNS(ns::style, "family"), e);
                    else if (e.localName() == "style")
                        m_named.insert(key(e.attributeNS(ns::style, "family"), e.attributeNS(ns::style, "name")), e);
                }
        }
    }

    /// The formats of a named style and its parents, over `base`.
    Formats resolve(const QString& family, const QString& name, Formats base) const
    {
        apply(m_named.value(key(family, name)), family, base, 0);
        return base;
    }

    Formats defaults(const QString& family) const
    {
        Formats formats;
        formats.chars.setFontFamilies({"Liberation Serif"});
        formats.chars.setFontPointSize(12);
        applyProperties(m_defaults.value(family), formats);
        return formats;
    }

    double pixels(double pt) const { return pt * m_scale; }

    /// An attribute of a style's properties, from the style or the nearest parent that gives it; empty for none.
    QString property(const QString& family, const QString& name, const QString& properties, const QString& space,
                     const QString& attribute) const
    {
        QDomElement style = m_named.value(key(family, name));
        for (int depth = 0; !style.isNull() && depth < 20; ++depth) {
            const QString value = child(style, ns::style, properties).attributeNS(space, attribute);
            if (!value.isEmpty())
                return value;
            style = m_named.value(key(family, style.attributeNS(ns::style, "parent-style-name")));
        }
        return {};
    }

private:
    static QString key(const QString& family, const QString& name) { return family + '\n' + name; }

    void apply(const QDomElement& style, const QString& family, Formats& formats, int depth) const
    {
        if (style.isNull() || depth > 20)
            return;
        const QString parent = style.attributeNS(ns::style, "parent-style-name");
        if (!parent.isEmpty())
            apply(m_named.value(key(family, parent)), family, formats, depth + 1);
        applyProperties(style, formats);
    }

    void applyProperties(const QDomElement& style, Formats& formats) const
    {
        if (style.isNull())
            return;
        const QDomElement text = child(style, ns::style, "text-properties");
        if (!text.isNull()) {
            QTextCharFormat& c = formats.chars;
            const QString size = text.attributeNS(ns::fo, "font-size");
            if (size.endsWith('%'))
                c.setFontPointSize(c.fontPointSize() * size.chopped(1).toDouble() / 100);
            else if (const double pt = points(size); pt > 0 && pt < 500)
                c.setFontPointSize(pt);
            const QString weight = text.attributeNS(ns::fo, "font-weight");
            if (!weight.isEmpty())
                c.setFontWeight(weight == "bold" || weight.toInt() >= 600 ? QFont::Bold : QFont::Normal);
            const QString slant = text.attributeNS(ns::fo, "font-style");
            if (!slant.isEmpty())
                c.setFontItalic(slant == "italic" || slant == "oblique");
            const QString underline = text.attributeNS(ns::style, "text-underline-style");
            if (!underline.isEmpty())
                c.setFontUnderline(underline != "none");
            const QString colour = text.attributeNS(ns::fo, "color");
            if (QColor(colour).isValid())
                c.setForeground(QColor(colour));
            QString family = text.attributeNS(ns::fo, "font-family");
            if (family.isEmpty())
                family = text.attributeNS(ns::style, "font-name");
            family.remove('\'');
            if (!family.isEmpty())
                c.setFontFamilies({family});
        }
        const QDomElement paragraph = child(style, ns::style, "paragraph-properties");
        if (!paragraph.isNull()) {
            QTextBlockFormat& b = formats.block;
            const QString align = paragraph.attributeNS(ns::fo, "text-align");
            if (align == "center")
                b.setAlignment(Qt::AlignHCenter);
            else if (align == "end" || align == "right")
                b.setAlignment(Qt::AlignRight);
            else if (align == "justify")
                b.setAlignment(Qt::AlignJustify);
            else if (align == "start" || align == "left")
                b.setAlignment(Qt::AlignLeft);
            auto margin = [&](const char* name, auto set) {
                const QString value = paragraph.attributeNS(ns::fo, name);
                if (!value.isEmpty())
                    (b.*set)(pixels(points(value)));
            };
            margin("margin-left", &QTextBlockFormat::setLeftMargin);
            margin("margin-right", &QTextBlockFormat::setRightMargin);
            margin("margin-top", &QTextBlockFormat::setTopMargin);
            margin("margin-bottom", &QTextBlockFormat::setBottomMargin);
            margin("text-indent", &QTextBlockFormat::setTextIndent);
            QTextFormat::PageBreakFlags breaks = b.pageBreakPolicy();
            if (paragraph.attributeNS(ns::fo, "break-before") == "page")
                breaks |= QTextFormat::PageBreak_AlwaysBefore;
            if (paragraph.attributeNS(ns::fo, "break-after") == "page")
                breaks |= QTextFormat::PageBreak_AlwaysAfter;
            b.setPageBreakPolicy(breaks);
        }
        const QDomElement table = child(style, ns::style, "table-properties");
        if (!table.isNull()) {
            if (table.attributeNS(ns::fo, "break-before") == "page")
                formats.block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            // The room that a table keeps above and below it, from the text around it.
            for (const auto& [name, set] : {std::pair{"margin-top", &QTextBlockFormat::setTopMargin},
                                            std::pair{"margin-bottom", &QTextBlockFormat::setBottomMargin}}) {
                const QString value = table.attributeNS(ns::fo, name);
                if (!value.isEmpty())
                    (formats.block.*set)(pixels(points(value)));
            }
        }
        const QDomElement column = child(style, ns::style, "table-column-properties");
        if (!column.isNull()) {
            formats.block.setProperty(QTextFormat::UserProperty,
                                      pixels(points(column.attributeNS(ns::style, "column-width"))));
            formats.block.setProperty(relativeWidth,
                                      column.attributeNS(ns::style, "rel-column-width").remove('*').toDouble());
        }
    }

    QHash<QString, QDomElement> m_named;
    QHash<QString, QDomElement> m_defaults;
    double m_scale;
};

/// One side of a cell's border as the format gives it ("0.5pt solid #000000"): its width in points, none for "none".
struct BorderSide {
    double width = 0;
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_Solid;
    QColor colour = Qt::black;
};

BorderSide borderSide(const QString& given)
{
    BorderSide side;
    for (const QString& word : given.simplified().split(' ', Qt::SkipEmptyParts)) {
        if (word == "none" || word == "hidden")
            return {};
        if (const double width = points(word, -1); width >= 0)
            side.width = width;
        else if (word == "thin")
            side.width = 0.75;
        else if (word == "medium")
            side.width = 2.25;
        else if (word == "thick")
            side.width = 4.5;
        else if (word == "dashed")
            side.style = QTextFrameFormat::BorderStyle_Dashed;
        else if (word == "dotted")
            side.style = QTextFrameFormat::BorderStyle_Dotted;
        else if (word == "double")
            side.style = QTextFrameFormat::BorderStyle_Double;
        else if (QColor(word).isValid())
            side.colour = QColor(word);
    }
    return side;
}

/// The page whose header or footer is being laid out, for its page-number fields: its number as the page shows it
/// (letters of a form letter each count from 1), the document's number of pages, and the page that each mark of the
/// body is on, by the mark's name, for the fields that refer to it.
struct PageFields {
    int number = 1;
    int count = 1;
    const QHash<QString, int>* marks = nullptr;
    /// The pictures of the package read so far, so that a letterhead's logo is read, and goes into a PDF, once.
    QHash<QString, QImage>* pictures = nullptr;
};

/// Where the body switches to a master page: a paragraph or table whose style names one begins a new page on it,
/// numbered from `restart` when that is above 0.
struct MasterSwitch {
    int position = 0;
    QString master;
    int restart = 0;
};

/// What the body's layout gathers beside its text: the switches of master page and the place of each mark.
struct BodyPlaces {
    std::vector<MasterSwitch> switches;
    QHash<QString, int> marks;
};

/// The page number at which a paragraph or table's style (or a parent of it) restarts the count; 0 for none.
int restartOf(const OdfText& document, const QDomElement& part)
{
    const bool table = part.namespaceURI() == ns::table;
    const QString family = table ? "table" : "paragraph";
    const QString properties = table ? "table-properties" : "paragraph-properties";
    QString name = part.attributeNS(table ? ns::table : ns::text, "style-name");
    for (int depth = 0; !name.isEmpty() && depth < 20; ++depth) {
        QDomElement found;
        for (const QDomDocument* piece : {&document.content(), &document.styles()})
            for (const char* group : {"automatic-styles", "styles"})
                for (QDomElement e = child(piece->documentElement(), ns::office, group).firstChildElement();
                     !e.isNull() && found.isNull(); e = e.nextSiblingElement())
                    if (e.localName() == "style" && e.attributeNS(ns::style, "family") == family &&
                        e.attributeNS(ns::style, "name") == name)
                        found = e;
        const QString number = child(found, ns::style, properties).attributeNS(ns::style, "page-number");
        if (!number.isEmpty())
            return std::clamp(number.toInt(), 0, 100000);
        name = found.attributeNS(ns::style, "parent-style-name");
    }
    return 0;
}

class Builder {
public:
    /// `width` is that of the text, in the pixels of formats. With `page`, the parts are a header or footer of that
    /// page.
    /// With `places`, the parts are the body, whose master-page switches and marks it gathers.
    Builder(const OdfText& source, QTextDocument& target, double pixelsPerPoint, double width,
            const PageFields* page = nullptr, BodyPlaces* places = nullptr)
        : m_source(source), m_document(target), m_styles(source, pixelsPerPoint, page != nullptr), m_cursor(&target),
          m_page(page), m_places(places), m_width(width)
    {
    }

    void build(const QDomElement& parts)
    {
        m_cursor.setBlockCharFormat(m_styles.defaults("paragraph").chars);
        blocks(parts, 0);
    }

private:
    void blocks(const QDomElement& parent, int listLevel)
    {
        for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            const QString name = e.localName();
            if (e.namespaceURI() == ns::text && (name == "p" || name == "h"))
                paragraph(e, listLevel, {});
            else if (e.namespaceURI() == ns::table && name == "table")
                table(e);
            else if (e.namespaceURI() == ns::text && name == "list")
                list(e, listLevel + 1);
            else if (e.namespaceURI() == ns::text && (name == "section" || name == "index-body"))
                blocks(e, listLevel);
            else if (e.namespaceURI() == ns::text && name.endsWith("-index"))
                blocks(child(e, ns::text, "index-body"), listLevel);
        }
    }

    void list(const QDomElement& element, int level)
    {
        for (QDomElement item = element.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
            bool first = true;
            for (QDomElement e = item.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
                if (e.localName() == "list")
                    list(e, level + 1);
                else if (e.localName() == "p" || e.localName() == "h")
                    paragraph(e, level, first ? QString("\u2022\t") : QString());
                first = false;
            }
        }
    }

    void paragraph(const QDomElement& element, int listLevel, const QString& bullet)
    {
        Formats formats =
            m_styles.resolve("paragraph", element.attributeNS(ns::text, "style-name"), m_styles.defaults("paragraph"));
        if (listLevel > 0)
            formats.block.setLeftMargin(formats.block.leftMargin() + m_styles.pixels(18) * listLevel);
        const QString master = switchedMaster(element);
        if (!master.isEmpty() && !m_fresh)
            formats.block.setPageBreakPolicy(formats.block.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        if (m_fresh)
            m_cursor.setBlockFormat(formats.block);
        else
            m_cursor.insertBlock(formats.block, formats.chars);
        if (!master.isEmpty())
            m_places->switches.push_back({m_cursor.block().position(), master, restartOf(m_source, element)});
        m_cursor.setBlockCharFormat(formats.chars);
        m_fresh = false;
        if (!bullet.isEmpty())
            m_cursor.insertText(bullet, formats.chars);
        m_pendingSpace = false;
        m_atLineStart = true;
        inline_(element, formats.chars);
    }

    void text(QString content, const QTextCharFormat& format)
    {
        // XML white space collapses to one blank, as the format has it.
        QString out;
        for (QChar c : content) {
            if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
                m_pendingSpace = true;
                continue;
            }
            if (m_pendingSpace && !m_atLineStart)
                out += ' ';
            m_pendingSpace = false;
            m_atLineStart = false;
            out += c;
        }
        if (!out.isEmpty())
            m_cursor.insertText(out, format);
    }

    void literal(const QString& content, const QTextCharFormat& format)
    {
        if (m_pendingSpace && !m_atLineStart)
            m_cursor.insertText(" ", format);
        m_pendingSpace = false;
        m_atLineStart = false;
        m_cursor.insertText(content, format);
    }

    void inline_(const QDomElement& element, const QTextCharFormat& format)
    {
        for (QDomNode n = element.firstChild(); !n.isNull(); n = n.nextSibling()) {
            if (n.isText()) {
                text(n.nodeValue(), format);
                continue;
            }
            if (!n.isElement())
                continue;
            const QDomElement e = n.toElement();
            const QString name = e.localName();
            if (e.namespaceURI() == ns::text && name == "span") {
                QTextCharFormat inner = format;
                inner.merge(m_styles.resolve("text", e.attributeNS(ns::text, "style-name"), {{}, format}).chars);
                inline_(e, inner);
            } else if (e.namespaceURI() == ns::text && name == "s") {
                literal(QString(std::clamp(e.attributeNS(ns::text, "c", "1").toInt(), 1, 200), ' '), format);
            } else if (e.namespaceURI() == ns::text && name == "tab") {
                literal("\t", format);
            } else if (e.namespaceURI() == ns::text && name == "line-break") {
                m_cursor.insertText(QString(QChar::LineSeparator), format);
                m_atLineStart = true;
                m_pendingSpace = false;
            } else if (e.namespaceURI() == ns::draw && name == "frame") {
                frame(e, format);
            } else if (m_page && e.namespaceURI() == ns::text && (name == "page-number" || name == "page-count")) {
                literal(pageField(e), format);
            } else if (m_page && m_page->marks && e.namespaceURI() == ns::text && name == "bookmark-ref" &&
                       e.attributeNS(ns::text, "reference-format") == "page" &&
                       m_page->marks->contains(e.attributeNS(ns::text, "ref-name"))) {
                literal(QString::number(m_page->marks->value(e.attributeNS(ns::text, "ref-name"))), format);
            } else if (m_places && e.namespaceURI() == ns::text && (name == "bookmark" || name == "bookmark-start")) {
                m_places->marks.insert(e.attributeNS(ns::text, "name"), m_cursor.position());
            } else if (e.namespaceURI() == ns::text &&
                       (name == "note" || name == "bookmark" || name == "bookmark-start" || name == "bookmark-end" ||
                        name == "soft-page-break" || name == "annotation")) {
                continue;
            } else if (e.namespaceURI() != ns::draw) {
                inline_(e, format);
            }
        }
    }

    /// A page number as the field shows it on this page: the page's own, the one before or after it, moved by the
    /// field's adjustment; or the number of pages.
    QString pageField(const QDomElement& field) const
    {
        if (field.localName() == "page-count")
            return QString::number(m_page->count);
        const QString select = field.attributeNS(ns::text, "select-page");
        const int number = m_page->number + field.attributeNS(ns::text, "page-adjust").toInt() +
                           (select == "previous" ? -1
                            : select == "next"   ? 1
                                                 : 0);
        return number >= 1 && number <= m_page->count ? QString::number(number) : QString();
    }

    void frame(const QDomElement& element, const QTextCharFormat& format)
    {
        const QDomElement image = child(element, ns::draw, "image");
        const QString href = image.attributeNS(ns::xlink, "href");
        if (href.isEmpty() || !m_source.files().has(href)) {
            const QDomElement box = child(element, ns::draw, "text-box");
            if (!box.isNull())
                inline_(box, format);
            return;
        }
        QHash<QString, QImage>* read = m_page ? m_page->pictures : nullptr;
        const QImage picture =
            read && read->contains(href) ? read->value(href) : QImage::fromData(m_source.files().entry(href));
        if (read)
            read->insert(href, picture);
        if (picture.isNull())
            return;
        m_document.addResource(QTextDocument::ImageResource, QUrl(href), picture);
        QTextImageFormat placed;
        placed.setName(href);
        const double width = points(element.attributeNS(ns::svg, "width"));
        const double height = points(element.attributeNS(ns::svg, "height"));
        if (width > 0 && height > 0) {
            placed.setWidth(m_styles.pixels(width));
            placed.setHeight(m_styles.pixels(height));
        }
        m_cursor.insertImage(placed);
        m_atLineStart = false;
    }

    void table(const QDomElement& element)
    {
        std::vector<double> widths;
        std::vector<double> shares;
        std::vector<QString> cellStyles;
        std::vector<QDomElement> rows;
        std::function<void(const QDomElement&)> gather = [&](const QDomElement& parent) {
            for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
                if (e.localName() == "table-column") {
                    const QTextBlockFormat column =
                        m_styles.resolve("table-column", e.attributeNS(ns::table, "style-name"), {}).block;
                    const double width = column.property(QTextFormat::UserProperty).toDouble();
                    const double share = column.property(relativeWidth).toDouble();
                    const int repeat =
                        std::clamp(e.attributeNS(ns::table, "number-columns-repeated", "1").toInt(), 1, 64);
                    for (int i = 0; i < repeat && widths.size() < 64; ++i) {
                        widths.push_back(width);
                        shares.push_back(share);
                        cellStyles.push_back(e.attributeNS(ns::table, "default-cell-style-name"));
                    }
                } else if (e.localName() == "table-row") {
                    if (rows.size() < 100000)
                        rows.push_back(e);
                } else if (e.localName() == "table-header-rows" || e.localName() == "table-rows" ||
                           e.localName() == "table-columns" || e.localName() == "table-column-group" ||
                           e.localName() == "table-row-group") {
                    gather(e);
                }
            }
        };
        gather(element);
        int columns = static_cast<int>(widths.size());
        for (const QDomElement& row : rows) {
            int count = 0;
            for (QDomElement cell = row.firstChildElement(); !cell.isNull(); cell = cell.nextSiblingElement())
                count += std::clamp(cell.attributeNS(ns::table, "number-columns-repeated", "1").toInt(), 1, 64);
            columns = std::max(columns, std::min(count, 64));
        }
        if (rows.empty() || columns == 0)
            return;
        QTextTableFormat format;
        format.setCellPadding(m_styles.pixels(3));
        format.setCellSpacing(0);
        // The cells draw their own borders, side by side as their styles give them; the table's border only lets
        // the layout draw them.
        format.setBorder(1);
        format.setBorderBrush(Qt::black);
        // A table takes the width between the margins, as word processors make it.
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setBorderCollapse(true);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        // The columns keep the shares of the width that the document gives them, relative or as lengths: lengths that
        // do not fit would be squeezed unevenly, by what the cells hold. The last column takes what is left, so that
        // the table fills the width.
        auto given = [](const std::vector<double>& values) {
            return std::ranges::all_of(values, [](double value) { return value > 0; });
        };
        const std::vector<double>& parts = given(shares) ? shares : widths;
        const double total = std::accumulate(parts.begin(), parts.end(), 0.0);
        QList<QTextLength> constraints;
        for (std::size_t i = 0; i < widths.size(); ++i) {
            const double share = given(parts) ? m_width * parts[i] / total : 0;
            constraints << (share > 0 && i + 1 < widths.size() ? QTextLength(QTextLength::FixedLength, share)
                            : share > 0 || !(widths[i] > 0)    ? QTextLength()
                                                               : QTextLength(QTextLength::FixedLength, widths[i]));
        }
        if (constraints.size() == columns)
            format.setColumnWidthConstraints(constraints);
        const Formats own = m_styles.resolve("table", element.attributeNS(ns::table, "style-name"), {});
        format.setPageBreakPolicy(own.block.pageBreakPolicy());
        format.setTopMargin(own.block.topMargin());
        format.setBottomMargin(own.block.bottomMargin());
        const QString master = switchedMaster(element);
        if (!master.isEmpty() && !m_fresh)
            format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        if (!m_fresh)
            m_cursor.insertBlock();
        QTextTable* table = m_cursor.insertTable(static_cast<int>(rows.size()), columns, format);
        if (!master.isEmpty())
            m_places->switches.push_back({table->firstPosition(), master, restartOf(m_source, element)});
        ++m_depth;
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            int c = 0;
            for (QDomElement cell = rows[static_cast<std::size_t>(r)].firstChildElement();
                 !cell.isNull() && c < columns; cell = cell.nextSiblingElement()) {
                if (cell.localName() == "covered-table-cell") {
                    ++c;
                    continue;
                }
                if (cell.localName() != "table-cell")
                    continue;
                const int span =
                    std::clamp(cell.attributeNS(ns::table, "number-columns-spanned", "1").toInt(), 1, columns - c);
                QString style = cell.attributeNS(ns::table, "style-name");
                if (style.isEmpty() && std::size_t(c) < cellStyles.size())
                    style = cellStyles[std::size_t(c)];
                m_cursor = table->cellAt(r, c).firstCursorPosition();
                m_fresh = true;
                blocks(cell, 0);
                // The cell's format is that of its first character, which its first paragraph has set by now.
                QTextTableCell laid = table->cellAt(r, c);
                QTextTableCellFormat laidOut = cellFormat(style, laid.format().toTableCellFormat());
                // The room below a cell's last paragraph, which the layout would leave out, goes below the cell.
                if (const qreal below = laid.lastCursorPosition().block().blockFormat().bottomMargin(); below > 0)
                    laidOut.setBottomPadding(below + (laidOut.hasProperty(QTextFormat::TableCellBottomPadding)
                                                          ? laidOut.bottomPadding()
                                                          : format.cellPadding()));
                laid.setFormat(laidOut);
                if (span > 1)
                    table->mergeCells(r, c, 1, span);
                c += span;
            }
        }
        --m_depth;
        // Qt lays the empty block that follows a table beside it, taking no room: what comes next gets a block of
        // its own, so that an empty paragraph after a table keeps its line.
        m_cursor.setPosition(table->lastPosition() + 1);
        m_fresh = false;
    }

    /// A cell's borders and padding, side by side, as its style gives them; a cell without a style has none.
    QTextTableCellFormat cellFormat(const QString& style, QTextTableCellFormat format) const
    {
        auto given = [&](const QString& attribute) {
            return m_styles.property("table-cell", style, "table-cell-properties", ns::fo, attribute);
        };
        const QString all = given("border");
        const QString padding = given("padding");
        struct Side {
            const char* name;
            void (QTextTableCellFormat::*width)(qreal);
            void (QTextTableCellFormat::*style)(QTextFrameFormat::BorderStyle);
            void (QTextTableCellFormat::*brush)(const QBrush&);
            void (QTextTableCellFormat::*padding)(qreal);
        };
        for (const Side& side :
             {Side{"top", &QTextTableCellFormat::setTopBorder, &QTextTableCellFormat::setTopBorderStyle,
                   &QTextTableCellFormat::setTopBorderBrush, &QTextTableCellFormat::setTopPadding},
              Side{"bottom", &QTextTableCellFormat::setBottomBorder, &QTextTableCellFormat::setBottomBorderStyle,
                   &QTextTableCellFormat::setBottomBorderBrush, &QTextTableCellFormat::setBottomPadding},
              Side{"left", &QTextTableCellFormat::setLeftBorder, &QTextTableCellFormat::setLeftBorderStyle,
                   &QTextTableCellFormat::setLeftBorderBrush, &QTextTableCellFormat::setLeftPadding},
              Side{"right", &QTextTableCellFormat::setRightBorder, &QTextTableCellFormat::setRightBorderStyle,
                   &QTextTableCellFormat::setRightBorderBrush, &QTextTableCellFormat::setRightPadding}}) {
            const QString own = given(QString("border-") + side.name);
            const BorderSide border = borderSide(own.isEmpty() ? all : own);
            // A border too thin for the device still shows, as a word processor draws a hairline.
            (format.*side.width)(border.width > 0 ? std::max(m_styles.pixels(border.width), 1.0) : 0);
            (format.*side.style)(border.width > 0 ? border.style : QTextFrameFormat::BorderStyle_None);
            (format.*side.brush)(border.colour);
            const QString room = given(QString("padding-") + side.name);
            if (!room.isEmpty() || !padding.isEmpty())
                (format.*side.padding)(m_styles.pixels(points(room.isEmpty() ? padding : room)));
        }
        return format;
    }

    /// The master page that a part of the body (not of a table's cell) begins; empty for none.
    QString switchedMaster(const QDomElement& part) const
    {
        return m_places && m_depth == 0 ? masterPageOf(m_source, part) : QString();
    }

    const OdfText& m_source;
    QTextDocument& m_document;
    Styles m_styles;
    QTextCursor m_cursor;
    const PageFields* m_page;
    BodyPlaces* m_places;
    double m_width;
    int m_depth = 0;
    bool m_fresh = true;
    bool m_pendingSpace = false;
    bool m_atLineStart = true;
};

/// The master pages of the styles by name, and the one on which the body begins.
struct Masters {
    QHash<QString, QDomElement> byName;
    QString first;

    explicit Masters(const OdfText& document) : first(firstMasterPage(document))
    {
        const QDomElement root = document.styles().documentElement();
        for (QDomElement e = child(child(root, ns::office, "master-styles"), ns::style, "master-page"); !e.isNull();
             e = e.nextSiblingElement())
            byName.insert(e.attributeNS(ns::style, "name"), e);
    }

    /// The master page of the page after one on `name`: the one it names as the next, else itself.
    QString next(const QString& name) const
    {
        const QString following = byName.value(name).attributeNS(ns::style, "next-style-name");
        return byName.contains(following) ? following : name;
    }
};

/// The page layout of a master page.
QDomElement layoutOf(const OdfText& document, const QDomElement& master)
{
    const QString name = master.attributeNS(ns::style, "page-layout-name");
    for (QDomElement e = child(document.styles().documentElement(), ns::office, "automatic-styles").firstChildElement();
         !e.isNull(); e = e.nextSiblingElement())
        if (e.localName() == "page-layout" && e.attributeNS(ns::style, "name") == name)
            return e;
    return {};
}

/// A master page's header or footer: its parts for the pages in general, for left pages and for the first page of
/// the master page (the last two where it has them), its least height and the room between it and the body, in
/// points.
struct Band {
    QDomElement every, left, first;
    double least = 0;
    double spacing = 0;

    /// The part for a page that shows `number`, the first on the master page or not.
    const QDomElement& on(int number, bool firstPage) const
    {
        if (firstPage && !first.isNull())
            return first;
        return number % 2 == 0 && !left.isNull() ? left : every;
    }
    std::array<const QDomElement*, 3> parts() const { return {&every, &left, &first}; }
    bool empty() const
    {
        return std::ranges::all_of(parts(), [](const QDomElement* part) { return part->isNull(); });
    }
};

Band bandOf(const OdfText& document, const QDomElement& master, const QString& name, const char* spacing)
{
    Band band;
    auto shown = [&](const QString& part) {
        const QDomElement e = child(master, ns::style, part);
        return e.attributeNS(ns::style, "display") == "false" ? QDomElement() : e;
    };
    band.every = shown(name);
    band.left = shown(name + "-left");
    band.first = shown(name + "-first");
    const QDomElement properties =
        child(child(layoutOf(document, master), ns::style, name + "-style"), ns::style, "header-footer-properties");
    band.least = std::max(points(properties.attributeNS(ns::fo, "min-height")),
                          points(properties.attributeNS(ns::svg, "height")));
    band.spacing = points(properties.attributeNS(ns::fo, spacing));
    return band;
}

/// The resolution in which the text layout takes the lengths of formats, which it scales to the device: that of the
/// screen, else 100, as Qt's own fallback.
double formatDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? std::round(screen->logicalDotsPerInchY()) : 100.0;
}

/// The width between the page's margins, in the pixels of formats.
double textWidth(const PageSetup& setup)
{
    return (setup.paper.width() - setup.left - setup.right) * formatDpi() / 25.4;
}

/// A header or footer of one page laid out for `device`, as wide as the body.
std::unique_ptr<QTextDocument> layOutBand(const OdfText& document, const QDomElement& parts, QPagedPaintDevice& device,
                                          const PageSetup& setup, const PageFields& page)
{
    auto text = std::make_unique<QTextDocument>();
    text->documentLayout()->setPaintDevice(&device);
    text->setDocumentMargin(0);
    text->setTextWidth((setup.paper.width() - setup.left - setup.right) * device.logicalDpiX() / 25.4);
    Builder(document, *text, formatDpi() / 72.0, textWidth(setup), &page).build(parts);
    return text;
}

/// The height in millimetres that a header or footer takes from the page, with the room between it and the body:
/// that of its tallest part.
double bandHeight(const OdfText& document, const Band& band, QPagedPaintDevice& device, const PageSetup& setup)
{
    if (band.empty())
        return 0;
    double tallest = band.least * 25.4 / 72;
    for (const QDomElement* parts : band.parts())
        if (!parts->isNull())
            tallest = std::max(tallest, layOutBand(document, *parts, device, setup, {})->size().height() * 25.4 /
                                            device.logicalDpiY());
    return tallest + band.spacing * 25.4 / 72;
}

/// The header and footer of each master page that the body uses, and the room that the tallest of each takes from
/// every page, so that the body stands in the same place on every page.
struct Bands {
    QHash<QString, std::pair<Band, Band>> byMaster;
    double headerHeight = 0, footerHeight = 0;
};

Bands bandsOf(const OdfText& document, const Masters& masters, const BodyPlaces& places, QPagedPaintDevice& device,
              const PageSetup& setup)
{
    Bands bands;
    QStringList used;
    auto use = [&](QString name) {
        while (masters.byName.contains(name) && !used.contains(name)) {
            used << name;
            name = masters.next(name);
        }
    };
    use(masters.first);
    for (const MasterSwitch& at : places.switches)
        use(at.master);
    // Letters of a form letter have copies of the same master pages: each look is measured once.
    QHash<QString, std::pair<double, double>> measured;
    for (const QString& name : used) {
        const QDomElement master = masters.byName.value(name);
        const std::pair<Band, Band> pair{bandOf(document, master, "header", "margin-bottom"),
                                         bandOf(document, master, "footer", "margin-top")};
        bands.byMaster.insert(name, pair);
        QString look;
        QTextStream(&look) << master.attributeNS(ns::style, "page-layout-name") << '\n';
        for (const QDomElement& part : {pair.first.every, pair.first.left, pair.first.first, pair.second.every,
                                        pair.second.left, pair.second.first}) {
            QString xml;
            QTextStream stream(&xml);
            part.save(stream, -1);
            look += xml + '\n';
        }
        static const QRegularExpression references(R"(text:ref-name="[^"]*")");
        look.replace(references, {});
        auto found = measured.find(look);
        if (found == measured.end())
            found = measured.insert(look, {bandHeight(document, pair.first, device, setup),
                                           bandHeight(document, pair.second, device, setup)});
        bands.headerHeight = std::max(bands.headerHeight, found->first);
        bands.footerHeight = std::max(bands.footerHeight, found->second);
    }
    // A header and a footer that would leave the body no room are printed over it instead.
    if (bands.headerHeight + bands.footerHeight > (setup.paper.height() - setup.top - setup.bottom) / 2)
        bands.headerHeight = bands.footerHeight = 0;
    return bands;
}

/// What a page of the body shows besides it: the master page it is on, whether it is the first on that master
/// page, and its number.
struct PagePlan {
    QString master;
    bool first = true;
    int number = 1;
};

/// The page, from 0, on which a place of the laid-out body stands.
int pageAt(const QTextDocument& text, int position)
{
    const QTextBlock block = text.findBlock(position);
    if (!block.isValid())
        return 0;
    double top = text.documentLayout()->blockBoundingRect(block).top();
    if (const QTextLayout* lines = block.layout()) {
        const QTextLine line = lines->lineForTextPosition(position - block.position());
        if (line.isValid())
            top += line.y();
    }
    return std::clamp(int(top / text.pageSize().height()), 0, std::max(0, text.pageCount() - 1));
}

/// The pages of the laid-out body: where the body switches to a master page, a page of it begins, numbered anew
/// where the switch says so; the pages after it are on the master page that each names as the next.
std::vector<PagePlan> planPages(const QTextDocument& text, const Masters& masters, const BodyPlaces& places)
{
    const int count = std::max(1, text.pageCount());
    std::vector<std::pair<int, const MasterSwitch*>> switches;
    for (const MasterSwitch& at : places.switches)
        if (masters.byName.contains(at.master))
            switches.emplace_back(pageAt(text, at.position), &at);
    std::vector<PagePlan> plan;
    std::size_t next = 0;
    for (int page = 0; page < count; ++page) {
        PagePlan here;
        if (page == 0) {
            here = {masters.first, true, 1};
        } else {
            const PagePlan& before = plan.back();
            here = {masters.next(before.master), false, before.number + 1};
        }
        for (; next < switches.size() && switches[next].first <= page; ++next) {
            here.master = switches[next].second->master;
            here.first = true;
            if (switches[next].second->restart > 0)
                here.number = switches[next].second->restart;
        }
        plan.push_back(here);
    }
    return plan;
}

/// The header at the top of the page's text area and the footer at its foot, with the page's numbers.
void paintBands(QPainter& painter, const OdfText& document, const Bands& bands, const PagePlan& plan,
                QPagedPaintDevice& device, const PageSetup& setup, const PageFields& page)
{
    const auto pair = bands.byMaster.find(plan.master);
    if (pair == bands.byMaster.end())
        return;
    const double perMillimetre = device.logicalDpiY() / 25.4;
    const QDomElement& header = pair->first.on(plan.number, plan.first);
    if (!header.isNull()) {
        const auto text = layOutBand(document, header, device, setup, page);
        painter.save();
        painter.translate(setup.left * perMillimetre, setup.top * perMillimetre);
        text->drawContents(&painter);
        painter.restore();
    }
    const QDomElement& footer = pair->second.on(plan.number, plan.first);
    if (!footer.isNull()) {
        const auto text = layOutBand(document, footer, device, setup, page);
        const double height = std::max(text->size().height(), pair->second.least * device.logicalDpiY() / 72);
        painter.save();
        painter.translate(setup.left * perMillimetre, (setup.paper.height() - setup.bottom) * perMillimetre - height);
        text->drawContents(&painter);
        painter.restore();
    }
}

/// The body laid out between the margins and the room of the headers and footers, and what it gathered.
struct Body {
    std::unique_ptr<QTextDocument> text;
    BodyPlaces places;
    Bands bands;
};

Body layOutBody(const OdfText& document, QPagedPaintDevice& device)
{
    const PageSetup setup = pageSetupOf(document);
    const double perMillimetre = formatDpi() / 25.4;
    Body body;
    body.text = std::make_unique<QTextDocument>();
    QTextDocument& text = *body.text;
    text.documentLayout()->setPaintDevice(&device);
    text.setDocumentMargin(0);
    // The page is in the device's own pixels; margins and every other length are scaled by the layout.
    text.setPageSize(setup.paper * (device.logicalDpiX() / 25.4));
    Builder(document, text, formatDpi() / 72.0, textWidth(setup), nullptr, &body.places).build(document.body());
    body.bands = bandsOf(document, Masters(document), body.places, device, setup);
    QTextFrameFormat frame = text.rootFrame()->frameFormat();
    frame.setTopMargin((setup.top + body.bands.headerHeight) * perMillimetre);
    frame.setBottomMargin((setup.bottom + body.bands.footerHeight) * perMillimetre);
    frame.setLeftMargin(setup.left * perMillimetre);
    frame.setRightMargin(setup.right * perMillimetre);
    text.rootFrame()->setFrameFormat(frame);
    return body;
}

} // namespace

PageSetup pageSetupOf(const OdfText& document)
{
    PageSetup setup;
    const Masters masters(document);
    const QDomElement layout = layoutOf(document, masters.byName.value(masters.first));
    if (layout.isNull())
        return setup;
    const QDomElement p = child(layout, ns::style, "page-layout-properties");
    auto mm = [&](const char* name, double fallback) {
        const double value = points(p.attributeNS(ns::fo, name), -1) * 25.4 / 72;
        return value >= 0 && value < 2000 ? value : fallback;
    };
    setup.paper = {std::max(mm("page-width", 210), 20.0), std::max(mm("page-height", 297), 20.0)};
    setup.top = mm("margin-top", 20);
    setup.bottom = mm("margin-bottom", 20);
    setup.left = mm("margin-left", 20);
    setup.right = mm("margin-right", 20);
    // Margins that leave no room give the page back to the text.
    if (setup.left + setup.right > setup.paper.width() - 10)
        setup.left = setup.right = 5;
    if (setup.top + setup.bottom > setup.paper.height() - 10)
        setup.top = setup.bottom = 5;
    return setup;
}

std::unique_ptr<QTextDocument> layOut(const OdfText& document, QPagedPaintDevice& device)
{
    return layOutBody(document, device).text;
}

QByteArray printedPdf(const OdfText& document, const QString& title)
{
    const PageSetup setup = pageSetupOf(document);
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setTitle(title);
        writer.setCreator("Orbelin");
        const bool landscape = setup.paper.width() > setup.paper.height();
        const QSizeF upright = landscape ? setup.paper.transposed() : setup.paper;
        writer.setPageLayout(QPageLayout(QPageSize(upright, QPageSize::Millimeter, {}, QPageSize::ExactMatch),
                                         landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
        const Body body = layOutBody(document, writer);
        QTextDocument& text = *body.text;
        const std::vector<PagePlan> plan = planPages(text, Masters(document), body.places);
        // A mark's page as the page shows its number, for the fields that refer to it.
        QHash<QString, int> marks;
        for (auto mark = body.places.marks.begin(); mark != body.places.marks.end(); ++mark)
            marks.insert(mark.key(), plan[std::size_t(pageAt(text, mark.value()))].number);
        QHash<QString, QImage> pictures;
        // Page by page at the writer's own resolution, in which the text was laid out.
        const QSizeF page = text.pageSize();
        QPainter painter(&writer);
        for (int i = 0; i < text.pageCount(); ++i) {
            if (i > 0)
                writer.newPage();
            painter.save();
            painter.translate(0, -i * page.height());
            text.drawContents(&painter, QRectF(QPointF(0, i * page.height()), page));
            painter.restore();
            const PagePlan& here = plan[std::size_t(std::min(i, int(plan.size()) - 1))];
            paintBands(painter, document, body.bands, here, writer, setup,
                       {here.number, text.pageCount(), &marks, &pictures});
        }
    }
    return pdf;
}

} // namespace orbelin::office
