#include "platform/report/item_reader.h"
#include "platform/report/layout_source.h"
#include "platform/report/list_style.h"

namespace orbelin::report {
namespace {

constexpr double smallestPrintArea = 10;

QSizeF readSize(const JsonNode& node, const QString& key)
{
    const std::vector<double> lengths = node.lengths(key, 2, 2);
    return {lengths[0], lengths[1]};
}

void readPage(const JsonNode& page, Layout& layout)
{
    static const QMap<QString, QSizeF> papers = {
        {"A3", {297, 420}}, {"A4", {210, 297}}, {"A5", {148, 210}}, {"A6", {105, 148}}};

    page.allowOnly({"size", "orientation", "margins"});
    if (page.raw("size").isArray())
        layout.paper = readSize(page, "size");
    else if (page.has("size"))
        layout.paper = papers.values().at(page.choice("size", papers.keys(), 0));
    if (page.choice("orientation", {"portrait", "landscape"}, 0) == 1)
        layout.paper.transpose();
    if (page.has("margins")) {
        const std::vector<double> margins = page.lengths("margins", 4, 4);
        layout.margins = QMarginsF(margins[0], margins[1], margins[2], margins[3]);
    }
    const QSizeF area = layout.paper.shrunkBy(layout.margins);
    if (area.width() < smallestPrintArea || area.height() < smallestPrintArea)
        page.fail("margins", "er blijft geen plaats over op het blad");
}

LabelSheet readLabels(const JsonNode& node, const Layout& layout)
{
    node.allowOnly({"columns", "size", "gap"});
    const LabelSheet sheet{.columns = int(node.number("columns", 1, 1, 50)),
                           .size = readSize(node, "size"),
                           .gap = node.has("gap") ? readSize(node, "gap") : QSizeF(0, 0)};
    const QSizeF area = layout.paper.shrunkBy(layout.margins) + QSizeF(0.1, 0.1);
    const double width = sheet.columns * (sheet.size.width() + sheet.gap.width()) - sheet.gap.width();
    if (sheet.size.height() < 1 || sheet.size.height() > area.height() || width > area.width())
        node.fail("size", "de etiketten passen niet binnen de marges van het blad");
    return sheet;
}

Band readBand(const BandSource& source, const Layout& layout)
{
    const JsonNode& node = source.keys;
    node.allowOnly(
        {"name", "kind", "group", "height", "when", "newPage", "repeat", "together", "atBottom", "items", "before"});
    if (!node.has("kind"))
        node.fail("kind", "kies uit " + bandKindWords.join(", "));
    Band band{.kind = BandKind(node.choice("kind", bandKindWords, 0)),
              .name = source.name,
              .when = node.text("when"),
              .newPage = node.flag("newPage"),
              .repeat = node.flag("repeat"),
              .together = node.flag("together"),
              .atBottom = node.flag("atBottom"),
              .place = node.place()};
    if (band.kind == BandKind::GroupHeader || band.kind == BandKind::GroupFooter) {
        band.group = int(node.number("group", 1, 1, 99));
        if (band.group > layout.groups.size())
            node.fail("group", "deze groep staat niet in \"groups\"");
    }

    double lowest = 0;
    for (const JsonNode& item : source.items) {
        band.items.push_back(readItem(item, layout));
        lowest = std::max(lowest, band.items.back().rect.bottom());
    }
    band.height = node.number("height", lowest, 0, 5000);
    return band;
}

/// Group footers close from the inside out.
std::pair<BandKind, int> printOrder(const Band& band)
{
    return {band.kind, band.kind == BandKind::GroupFooter ? -band.group : band.group};
}

} // namespace

Layout readLayout(const QString& name, const LayoutFetcher& fetch, std::optional<QSizeF> paper)
{
    const LayoutSource source = gatherLayout(name, fetch);
    const JsonNode& root = source.keys;
    const bool isList = root.has("columns");

    Layout layout = isList ? emptyList() : Layout{};
    layout.name = name;
    readPage(root.child("page"), layout);
    if (paper) {
        const QSizeF area = paper->shrunkBy(layout.margins);
        if (area.width() < smallestPrintArea || area.height() < smallestPrintArea)
            throw Error(QString("Op papier van %1 x %2 mm blijft geen plaats over voor %3.")
                            .arg(paper->width())
                            .arg(paper->height())
                            .arg(name));
        layout.paper = *paper;
    }
    root.child("style").allowOnly(styleKeys);
    layout.style = readStyle(root.child("style"), layout.style);
    layout.namedStyles = root.child("styles").object().toVariantMap();
    if (root.has("labels"))
        layout.labels = readLabels(root.child("labels"), layout);

    const JsonNode definitions = root.child("define");
    for (const QString& key : definitions.object().keys())
        layout.definitions.insert(key, definitions.text(key));
    for (const JsonNode& group : root.children("groups", "groep")) {
        group.allowOnly(isList ? QStringList{"by", "heading", "footer", "newPage"} : QStringList{"by"});
        if (group.text("by").isEmpty())
            group.fail("by", "hier hoort de uitdrukking waarop gegroepeerd wordt");
        layout.groups << group.text("by");
    }

    if (isList)
        addListBands(root, layout);
    for (const BandSource& band : source.bands)
        layout.bands.push_back(readBand(band, layout));
    std::ranges::stable_sort(layout.bands, {}, printOrder);
    return layout;
}

} // namespace orbelin::report
