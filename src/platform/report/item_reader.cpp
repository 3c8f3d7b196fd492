#include "platform/report/item_reader.h"

#include "platform/report/layout_file.h"

namespace orbelin::report {
namespace {

ItemKind readKind(const JsonNode& node)
{
    const QStringList keys = {"text", "value", "shape", "image", "barcode"};
    if (std::ranges::count_if(keys, [&](const QString& key) { return node.has(key); }) != 1)
        throw Error(node.place(), "geef precies één van " + keys.join(", "));
    if (node.has("shape"))
        return node.choice("shape", {"line", "box"}, 0) == 0 ? ItemKind::Line : ItemKind::Box;
    if (node.has("image"))
        return ItemKind::Image;
    if (node.has("barcode"))
        return ItemKind::Barcode;
    return node.has("text") ? ItemKind::Label : ItemKind::Field;
}

Style startingStyle(const JsonNode& node, const Layout& layout)
{
    if (!node.has("style"))
        return layout.style;
    const QString name = node.text("style");
    if (!layout.namedStyles.contains(name))
        node.fail("style", QString("de stijl %1 bestaat niet").arg(name));
    const JsonNode named(QJsonValue::fromVariant(layout.namedStyles[name]),
                         QString("%1.json, stijl \"%2\"").arg(layout.name, name));
    named.allowOnly(styleKeys);
    return readStyle(named, layout.style);
}

/// As many lines as the longest of its translations.
double naturalHeight(const Item& item)
{
    if (item.kind == ItemKind::Line)
        return 0;
    qsizetype breaks = 0;
    for (const QString& text : item.text.byLanguage)
        breaks = std::max(breaks, text.count('\n'));
    return double(breaks + 1) * item.style.lineHeight();
}

} // namespace

Style readStyle(const JsonNode& node, Style base)
{
    return {.font = node.text("font", base.font),
            .size = node.number("size", base.size, 3, 200),
            .bold = node.flag("bold", base.bold),
            .italic = node.flag("italic", base.italic),
            .underline = node.flag("underline", base.underline),
            .align = Align(node.choice("align", alignWords, int(base.align))),
            .color = node.color("color", base.color),
            .fill = node.color("fill", base.fill),
            .pen = node.number("pen", base.pen, 0, 20)};
}

Text readText(const JsonNode& node, const QString& key)
{
    if (!node.raw(key).isObject())
        return Text::dutch(node.text(key));
    const JsonNode translations = node.child(key);
    if (!translations.has("N"))
        node.fail(key, "de Nederlandse tekst \"N\" ontbreekt");
    Text text;
    for (const QString& language : translations.object().keys())
        text.byLanguage.insert(language, translations.text(language));
    return text;
}

Item readContent(const JsonNode& node, const Layout& layout)
{
    const ItemKind kind = readKind(node);
    const bool fixedDecimals = node.raw("decimals").isDouble();
    return {.kind = kind,
            .style = readStyle(node, startingStyle(node, layout)),
            .text = readText(node, kind == ItemKind::Image ? "image" : "text"),
            .value = node.text(kind == ItemKind::Barcode ? "barcode" : "value"),
            .picture = node.text("picture"),
            .decimals = fixedDecimals ? QString::number(node.number("decimals", 0, 0, 18)) : node.text("decimals"),
            .blankZero = node.flag("blankZero"),
            .stretch = node.flag("stretch"),
            .when = node.text("when"),
            .over = node.text("over"),
            .alignLike = node.text("alignLike"),
            .place = node.place()};
}

Item readItem(const JsonNode& node, const Layout& layout)
{
    node.allowOnly(contentKeys + QStringList{"at", "shape", "image", "over", "alignLike"});
    Item item = readContent(node, layout);
    const bool needsHeight =
        item.kind == ItemKind::Box || item.kind == ItemKind::Image || item.kind == ItemKind::Barcode;
    const std::vector<double> at = node.lengths("at", needsHeight ? 4 : 3, 4);
    item.rect = QRectF(at[0], at[1], at[2], at.size() == 4 ? at[3] : naturalHeight(item));
    return item;
}

} // namespace orbelin::report
