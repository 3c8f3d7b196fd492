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
#include <QTextCursor>
#include <QTextDocument>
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
        if (!table.isNull() && table.attributeNS(ns::fo, "break-before") == "page")
            formats.block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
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

/// The page whose header or footer is being laid out, for its page-number fields.
struct PageFields {
    int number = 1;
    int count = 1;
};

class Builder {
public:
    /// `width` is that of the text, in the pixels of formats. With `page`, the parts are a header or footer of that
    /// page.
    Builder(const OdfText& source, QTextDocument& target, double pixelsPerPoint, double width,
            const PageFields* page = nullptr)
        : m_source(source), m_document(target), m_styles(source, pixelsPerPoint, page != nullptr), m_cursor(&target),
          m_page(page), m_width(width)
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
        if (m_fresh)
            m_cursor.setBlockFormat(formats.block);
        else
            m_cursor.insertBlock(formats.block, formats.chars);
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
        const QImage picture = QImage::fromData(m_source.files().entry(href));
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
        format.setBorder(std::max(m_styles.pixels(0.75), 1.0));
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
        if (!m_fresh)
            m_cursor.insertBlock();
        QTextTable* table = m_cursor.insertTable(static_cast<int>(rows.size()), columns, format);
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
                m_cursor = table->cellAt(r, c).firstCursorPosition();
                m_fresh = true;
                blocks(cell, 0);
                if (span > 1)
                    table->mergeCells(r, c, 1, span);
                c += span;
            }
        }
        // Qt lays the empty block that follows a table beside it, taking no room: what comes next gets a block of
        // its own, so that an empty paragraph after a table keeps its line.
        m_cursor.setPosition(table->lastPosition() + 1);
        m_fresh = false;
    }

    const OdfText& m_source;
    QTextDocument& m_document;
    Styles m_styles;
    QTextCursor m_cursor;
    const PageFields* m_page;
    double m_width;
    bool m_fresh = true;
    bool m_pendingSpace = false;
    bool m_atLineStart = true;
};

/// The master page of the document's first page, its page layout, and the master page of the pages after it where
/// it names another.
struct Master {
    QDomElement page;
    QDomElement layout;
    QDomElement next;
};

/// The master page that the body's first paragraph or table asks for through its style or a parent of it; empty for
/// none.
QString firstMasterName(const OdfText& document)
{
    QDomElement first;
    for (QDomElement e = document.body().firstChildElement(); !e.isNull() && first.isNull(); e = e.nextSiblingElement())
        if ((e.namespaceURI() == ns::text && (e.localName() == "p" || e.localName() == "h")) ||
            (e.namespaceURI() == ns::table && e.localName() == "table"))
            first = e;
    const bool table = first.localName() == "table";
    const QString family = table ? "table" : "paragraph";
    QString name = first.attributeNS(table ? ns::table : ns::text, "style-name");
    auto style = [&](const QString& wanted) {
        for (const QDomDocument* part : {&document.content(), &document.styles()})
            for (const char* group : {"automatic-styles", "styles"})
                for (QDomElement e = child(part->documentElement(), ns::office, group).firstChildElement(); !e.isNull();
                     e = e.nextSiblingElement())
                    if (e.localName() == "style" && e.attributeNS(ns::style, "family") == family &&
                        e.attributeNS(ns::style, "name") == wanted)
                        return e;
        return QDomElement();
    };
    for (int depth = 0; !name.isEmpty() && depth < 20; ++depth) {
        const QDomElement found = style(name);
        if (found.hasAttributeNS(ns::style, "master-page-name"))
            return found.attributeNS(ns::style, "master-page-name");
        name = found.attributeNS(ns::style, "parent-style-name");
    }
    return {};
}

Master masterOf(const OdfText& document)
{
    Master master;
    const QDomElement root = document.styles().documentElement();
    QHash<QString, QDomElement> masters;
    for (QDomElement e = child(child(root, ns::office, "master-styles"), ns::style, "master-page"); !e.isNull();
         e = e.nextSiblingElement()) {
        masters.insert(e.attributeNS(ns::style, "name"), e);
        if (master.page.isNull() || e.attributeNS(ns::style, "name") == "Standard")
            master.page = e;
    }
    master.page = masters.value(firstMasterName(document), master.page);
    const QString next = master.page.attributeNS(ns::style, "next-style-name");
    if (!next.isEmpty() && next != master.page.attributeNS(ns::style, "name"))
        master.next = masters.value(next);
    const QString layoutName = master.page.attributeNS(ns::style, "page-layout-name");
    for (QDomElement e = child(root, ns::office, "automatic-styles").firstChildElement(); !e.isNull();
         e = e.nextSiblingElement())
        if (e.localName() == "page-layout" && e.attributeNS(ns::style, "name") == layoutName)
            master.layout = e;
    return master;
}

/// A header or a footer: its parts for the pages in general, for left pages and for the first page (the last two
/// where the document has them), those of the next master page for the pages after the first where there is one, its
/// least height and the room between it and the body, in points.
struct Band {
    QDomElement every, left, first;
    QDomElement laterEvery, laterLeft;
    bool later = false;
    double least = 0;
    double spacing = 0;

    const QDomElement& on(int page) const
    {
        if (page == 1)
            return first.isNull() ? every : first;
        if (later)
            return page % 2 == 0 && !laterLeft.isNull() ? laterLeft : laterEvery;
        return page % 2 == 0 && !left.isNull() ? left : every;
    }
    std::array<const QDomElement*, 5> parts() const { return {&every, &left, &first, &laterEvery, &laterLeft}; }
    bool empty() const
    {
        return std::ranges::all_of(parts(), [](const QDomElement* part) { return part->isNull(); });
    }
};

Band bandOf(const Master& master, const QString& name, const char* spacing)
{
    Band band;
    auto shown = [&](const QDomElement& page, const QString& part) {
        const QDomElement e = child(page, ns::style, part);
        return e.attributeNS(ns::style, "display") == "false" ? QDomElement() : e;
    };
    band.every = shown(master.page, name);
    band.left = shown(master.page, name + "-left");
    band.first = shown(master.page, name + "-first");
    band.later = !master.next.isNull();
    band.laterEvery = shown(master.next, name);
    band.laterLeft = shown(master.next, name + "-left");
    const QDomElement properties =
        child(child(master.layout, ns::style, name + "-style"), ns::style, "header-footer-properties");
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
/// that of its tallest part, so that the body stands in the same place on every page.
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

/// The master page's header and footer, and the room each takes from the page.
struct Bands {
    Band header, footer;
    double headerHeight = 0, footerHeight = 0;
};

Bands bandsOf(const OdfText& document, QPagedPaintDevice& device, const PageSetup& setup)
{
    const Master master = masterOf(document);
    Bands bands{bandOf(master, "header", "margin-bottom"), bandOf(master, "footer", "margin-top")};
    bands.headerHeight = bandHeight(document, bands.header, device, setup);
    bands.footerHeight = bandHeight(document, bands.footer, device, setup);
    // A header and a footer that would leave the body no room are printed over it instead.
    if (bands.headerHeight + bands.footerHeight > (setup.paper.height() - setup.top - setup.bottom) / 2)
        bands.headerHeight = bands.footerHeight = 0;
    return bands;
}

/// The header at the top of the page's text area and the footer at its foot, with the page's numbers.
void paintBands(QPainter& painter, const OdfText& document, const Bands& bands, QPagedPaintDevice& device,
                const PageSetup& setup, const PageFields& page)
{
    const double perMillimetre = device.logicalDpiY() / 25.4;
    const QDomElement& header = bands.header.on(page.number);
    if (!header.isNull()) {
        const auto text = layOutBand(document, header, device, setup, page);
        painter.save();
        painter.translate(setup.left * perMillimetre, setup.top * perMillimetre);
        text->drawContents(&painter);
        painter.restore();
    }
    const QDomElement& footer = bands.footer.on(page.number);
    if (!footer.isNull()) {
        const auto text = layOutBand(document, footer, device, setup, page);
        const double height = std::max(text->size().height(), bands.footer.least * device.logicalDpiY() / 72);
        painter.save();
        painter.translate(setup.left * perMillimetre, (setup.paper.height() - setup.bottom) * perMillimetre - height);
        text->drawContents(&painter);
        painter.restore();
    }
}

std::unique_ptr<QTextDocument> layOutBody(const OdfText& document, QPagedPaintDevice& device, const Bands& bands)
{
    const PageSetup setup = pageSetupOf(document);
    const double perMillimetre = formatDpi() / 25.4;
    auto text = std::make_unique<QTextDocument>();
    text->documentLayout()->setPaintDevice(&device);
    text->setDocumentMargin(0);
    // The page is in the device's own pixels; margins and every other length are scaled by the layout.
    text->setPageSize(setup.paper * (device.logicalDpiX() / 25.4));
    QTextFrameFormat frame = text->rootFrame()->frameFormat();
    frame.setTopMargin((setup.top + bands.headerHeight) * perMillimetre);
    frame.setBottomMargin((setup.bottom + bands.footerHeight) * perMillimetre);
    frame.setLeftMargin(setup.left * perMillimetre);
    frame.setRightMargin(setup.right * perMillimetre);
    text->rootFrame()->setFrameFormat(frame);
    Builder(document, *text, formatDpi() / 72.0, textWidth(setup)).build(document.body());
    return text;
}

} // namespace

PageSetup pageSetupOf(const OdfText& document)
{
    PageSetup setup;
    const Master master = masterOf(document);
    if (master.layout.isNull())
        return setup;
    const QDomElement p = child(master.layout, ns::style, "page-layout-properties");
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
    return layOutBody(document, device, bandsOf(document, device, pageSetupOf(document)));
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
        const Bands bands = bandsOf(document, writer, setup);
        const auto text = layOutBody(document, writer, bands);
        // Page by page at the writer's own resolution, in which the text was laid out.
        const QSizeF page = text->pageSize();
        QPainter painter(&writer);
        for (int i = 0; i < text->pageCount(); ++i) {
            if (i > 0)
                writer.newPage();
            painter.save();
            painter.translate(0, -i * page.height());
            text->drawContents(&painter, QRectF(QPointF(0, i * page.height()), page));
            painter.restore();
            paintBands(painter, document, bands, writer, setup, {i + 1, text->pageCount()});
        }
    }
    return pdf;
}

} // namespace orbelin::office
