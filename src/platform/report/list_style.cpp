/*
 * Turns the JSON description of a list into the bands of a layout. The columns are read first, and
 * the rectangle of each cell, in millimetres from the left edge of the band, then places its
 * title, its value and its total alike. Reading them can also add definitions to the layout, which
 * the totals refer to by name. The bands are appended in the order in which build() calls for
 * them, and each is filled before the next one is made.
 */
#include "platform/report/list_style.h"

#include "platform/report/item_reader.h"

namespace orbelin::report {
namespace {

constexpr QColor accent(0x1F, 0x3A, 0x5F);
constexpr QColor quiet(0x60, 0x68, 0x70);
constexpr QColor headingFill(0xDF, 0xE6, 0xEE);
constexpr QColor stripeFill(0xF4, 0xF6, 0xF9);

/// Between a text and the edges of its cell.
constexpr double sidePadding = 1;
constexpr double topPadding = 0.3;
constexpr double narrowestSharedColumn = 8;
constexpr double barcodeHeight = 8;

// The cell is kept as it stands in the detail band. Headings take their place from it and totals
// are altered copies of it.
struct ListColumn {
    Text title;
    Item cell;
    /// An expression; empty for none.
    QString total;
};

// Works for one list and one layout, which it refers to and does not own. It builds once: a second
// build() would read the columns again behind those already there.
class ListBuilder {
public:
    // Width and line height are taken once, so the layout's paper, margins and type have to be
    // settled before the builder is made.
    ListBuilder(const JsonNode& list, Layout& layout)
        : m_list(list), m_layout(layout), m_width(layout.bandWidth()), m_line(layout.style.lineHeight())
    {
    }

    void build()
    {
        // Has to come first: the header, the detail, the footers and hasTotals() all go by the
        // columns.
        readColumns();
        addPageHeader();
        // A card prints its list of contacts only for the rows that hold one, and its heading only above them.
        const QString rowsWhen = m_list.text("rowsWhen");
        // The returned reference is used at once, because appending the next band may move the
        // earlier ones.
        addColumnHeader().when = rowsWhen;
        addDetail().when = rowsWhen;
        int level = 0;
        // Groups are numbered from 1 in the order of the file, and a header and its footer share
        // that number.
        for (const JsonNode& group : m_list.children("groups", "groep")) {
            addGroupHeader(group, ++level);
            addGroupFooter(group, level);
        }
        if (hasTotals())
            addSummary();
    }

private:
    /// What each column without a width gets.
    double sharedWidth(const std::vector<JsonNode>& columns) const
    {
        // In a band of 186 mm, one column of 30 and two without a width leave 156, so each of the
        // two gets 78. The 0.01 in the check below forgives rounding when fixed widths fill the
        // band exactly, and the max() avoids a division by zero when every column has its own
        // width.
        double left = m_width;
        int sharing = 0;
        for (const JsonNode& column : columns) {
            left -= column.number("width", 0, 3, 1000);
            sharing += column.has("width") ? 0 : 1;
        }
        if (left + 0.01 < sharing * narrowestSharedColumn)
            m_list.fail("columns", QString("de kolommen zijn samen breder dan de %1 mm van het blad").arg(m_width));
        return left / std::max(sharing, 1);
    }

    void readColumns()
    {
        // Columns stand side by side in the order of the file, with `left` as the running edge.
        // The widths may add up to less than the band, which then stays empty at the right.
        const std::vector<JsonNode> nodes = m_list.children("columns", "kolom");
        const double shared = sharedWidth(nodes);
        double left = 0;
        for (const JsonNode& node : nodes) {
            node.allowOnly(contentKeys + QStringList{"title", "width", "total"});
            const double width = node.number("width", shared, 3, 1000);
            Item cell = readContent(node, m_layout);
            const double height = cell.kind == ItemKind::Barcode ? barcodeHeight : cell.style.lineHeight();
            // The padding is taken from the column's own width: a column of 30 mm that starts at 0
            // has its cell from 1 to 29.
            cell.rect = QRectF(left + sidePadding, topPadding, width - 2 * sidePadding, height);
            m_columns.push_back({readText(node, "title"), cell, readTotal(node)});
            left += width;
        }
    }

    // Gives the expression of the column's total, or an empty string for none. A string is taken
    // as the expression itself. With a true flag the column's value becomes a definition, so that
    // it can be summed by name: the third column gives `kolom3` and the total `sum.kolom3`. It
    // counts the columns already stored, so it must run before its own column is added.
    QString readTotal(const JsonNode& column)
    {
        if (column.raw("total").isString())
            return column.text("total");
        if (!column.flag("total"))
            return {};
        if (!column.has("value"))
            column.fail("total", "alleen een kolom met \"value\" kan opgeteld worden");
        const QString name = QString("kolom%1").arg(m_columns.size() + 1);
        m_layout.definitions.insert(name, column.text("value"));
        return "sum." + name;
    }

    bool hasTotals() const
    {
        return std::ranges::any_of(m_columns, [](const ListColumn& column) { return !column.total.isEmpty(); });
    }

    // The reference holds until the next band is appended. Group 0 is for bands that belong to no
    // group.
    Band& addBand(BandKind kind, double height, const QString& place, int group = 0)
    {
        return m_layout.bands.emplace_back(Band{.kind = kind, .group = group, .height = height, .place = place});
    }

    // Sizes are relative to the layout's own type: with size 8, the title at +6 becomes 14 and the
    // corner at -0.5 becomes 7.5.
    Style styled(double extraSize, bool bold, const QColor& color, Align align = Align::Left) const
    {
        return {.font = m_layout.style.font,
                .size = m_layout.style.size + extraSize,
                .bold = bold,
                .align = align,
                .color = color};
    }

    static void addLabel(Band& band, const Text& text, const Style& style, double left, double top, double width)
    {
        band.items.push_back(
            {.rect = {left, top, width, style.lineHeight()}, .style = style, .text = text, .place = band.place});
    }

    // A line is an item whose rectangle has no height; it spans the whole band.
    void addRule(Band& band, double top, double pen) const
    {
        band.items.push_back(
            {.kind = ItemKind::Line, .rect = {0, top, m_width, 0}, .style = {.color = accent, .pen = pen}});
    }

    // To be added before the texts of the band, which would otherwise be painted over. Pen 0
    // leaves out the border.
    void addBackground(Band& band, double height, const QColor& fill, const QString& when = {}) const
    {
        band.items.push_back(
            {.kind = ItemKind::Box, .rect = {0, 0, m_width, height}, .style = {.fill = fill, .pen = 0}, .when = when});
    }

    void addPageHeader()
    {
        // Wide enough for the full name of a firm.
        constexpr double cornerWidth = 75;
        // With a band of 186 mm the corner starts at 110, and the title gets the 109 mm from 1 up
        // to there.
        const double corner = m_width - cornerWidth - sidePadding;
        const Style small = styled(-0.5, false, quiet, Align::Right);
        const Text page{{{"N", "Blz."}, {"F", "Page"}, {"E", "Page"}, {"D", "Seite"}}};
        Text stamp;
        // The stamp is put together per language, so that only the word for the page differs; the
        // parts in braces are the same in each.
        for (const auto& [language, word] : page.byLanguage.asKeyValueRange())
            stamp.byLanguage.insert(language, "{DATE()}  ·  " + word + " {_pageno}");

        Band& band = addBand(BandKind::PageHeader, 9, m_list.place() + ", titel");
        addLabel(band, readText(m_list, "title"), styled(6, true, accent), sidePadding, 0.5, corner - sidePadding);
        addLabel(band, Text::dutch("{_firm}"), small, corner, 0, cornerWidth);
        addLabel(band, stamp, small, corner, small.lineHeight(), cornerWidth);
        if (m_list.has("subtitle")) {
            addLabel(band, readText(m_list, "subtitle"), styled(0, false, quiet), sidePadding, 7.5,
                     m_width - 2 * sidePadding);
            // Concerns the subtitle just added. It starts at 7.5 in a band of 9, hence the extra
            // line of height below.
            band.items.back().stretch = true;
            band.height += m_line;
        }
    }

    // The fill ends 0.5 mm above the bottom of the band, with the rule on its lower edge, which
    // keeps the first row clear of it.
    Band& addColumnHeader()
    {
        const double height = m_line + 2;
        Band& band = addBand(BandKind::ColumnHeader, height + 0.5, m_list.place());
        addBackground(band, height, headingFill);
        for (const ListColumn& column : m_columns) {
            const Item& cell = column.cell;
            // The heading takes over the place, alignment and condition of its cell, so that both
            // appear and disappear together. Only a field passes its expression on in `alignLike`;
            // for other kinds it stays empty.
            band.items.push_back({.rect = {cell.rect.left(), 1, cell.rect.width(), m_line},
                                  .style = styled(0, true, accent, cell.style.align),
                                  .text = column.title,
                                  .stretch = true,
                                  .when = cell.when,
                                  .alignLike = cell.kind == ItemKind::Field ? cell.value : QString(),
                                  .place = cell.place});
        }
        addRule(band, height, 0.3);
        return band;
    }

    Band& addDetail()
    {
        // The tallest cell sets the height for all: a barcode of 8 mm makes the row 0.3 + 8 + 0.3
        // = 8.6.
        double height = 0;
        for (const ListColumn& column : m_columns)
            height = std::max(height, column.cell.rect.bottom() + topPadding);
        Band& band = addBand(BandKind::Detail, height, m_list.place());
        // Stripes rows 2, 4, 6 and so on; the first row stays white.
        addBackground(band, height, stripeFill, "_recno % 2 = 0");
        for (const ListColumn& column : m_columns)
            band.items.push_back(column.cell);
        return band;
    }

    // Without a heading the band is still added, with height 0, because it carries the group's
    // level and its `newPage`. The outermost group gets more room above and larger type than those
    // within it.
    void addGroupHeader(const JsonNode& group, int level)
    {
        const double above = level == 1 ? 2.5 : 1;
        const Style style = styled(level == 1 ? 1 : 0, true, accent);
        const bool shown = group.has("heading");
        Band& band = addBand(BandKind::GroupHeader, shown ? above + style.lineHeight() + 0.8 : 0, group.place(), level);
        band.newPage = group.flag("newPage");
        band.repeat = true;
        if (shown)
            addLabel(band, readText(group, "heading"), style, sidePadding, above, m_width - 2 * sidePadding);
    }

    void addGroupFooter(const JsonNode& group, int level)
    {
        // A footer text of its own is enough for a band, even if no column has a total.
        if (!hasTotals() && !group.has("footer"))
            return;
        const Text subtotal{{{"N", "Subtotaal"}, {"F", "Sous-total"}, {"E", "Subtotal"}, {"D", "Zwischensumme"}}};
        Band& band = addBand(BandKind::GroupFooter, m_line + 2, group.place(), level);
        addRule(band, 0.2, 0.1);
        addTotals(band, group.has("footer") ? readText(group, "footer") : subtotal, 0.7);
    }

    void addSummary()
    {
        Band& band = addBand(BandKind::Summary, m_line + 3.5, m_list.place());
        addBackground(band, m_line + 2, headingFill);
        // The box was made at the top of the band; moving it down leaves 1.5 mm of white above the
        // grand total. The band's height is that 1.5 plus the box.
        band.items.back().rect.moveTop(1.5);
        addRule(band, 1.5, 0.3);
        addTotals(band, {{{"N", "Totaal"}, {"F", "Total"}, {"E", "Total"}, {"D", "Gesamt"}}}, 2.5);
    }

    /// The caption takes the room before the first total.
    void addTotals(Band& band, const Text& caption, double top) const
    {
        // Starts at the full width, so that a caption without any totals runs across the whole
        // band.
        double captionEnd = m_width;
        for (const ListColumn& column : m_columns) {
            if (column.total.isEmpty())
                continue;
            // The copy keeps the left edge, width and alignment of the cell, so the total stands
            // right under its values. The kind is set to a field because the cell may be of
            // another kind.
            Item total = column.cell;
            total.kind = ItemKind::Field;
            total.value = column.total;
            total.style.bold = true;
            total.rect.moveTop(top);
            band.items.push_back(total);
            captionEnd = std::min(captionEnd, total.rect.left());
        }
        // A total at 61 mm leaves the caption the room from 1 to 60. If the first column has a
        // total, it starts at 1 mm and the caption is left out.
        if (captionEnd > narrowestSharedColumn)
            addLabel(band, caption, styled(0, true, m_layout.style.color), sidePadding, top,
                     captionEnd - 2 * sidePadding);
    }

    const JsonNode& m_list;
    Layout& m_layout;
    double m_width;
    double m_line;
    std::vector<ListColumn> m_columns;
};

} // namespace

// Only margins and type size differ from the defaults of a layout; it has no bands until
// addListBands() adds them.
Layout emptyList()
{
    return {.margins = {12, 12, 12, 12}, .style = {.size = 8}};
}

void addListBands(const JsonNode& list, Layout& layout)
{
    ListBuilder(list, layout).build();
}

} // namespace orbelin::report
