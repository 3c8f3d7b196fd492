#include "platform/report/layout_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace orbelin::report {
namespace {

QString json(const QJsonValue& value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.sliced(1, array.size() - 2));
}

/// Rounded up, so that a text that is as high as its lines still holds them.
QString length(double millimetres)
{
    return QString::number(std::ceil(millimetres * 100 - 1e-6) / 100 + 0.0);
}

QString lengths(std::initializer_list<double> values)
{
    QStringList parts;
    for (const double value : values)
        parts << length(value);
    return '[' + parts.join(", ") + ']';
}

QString colorName(const QColor& color)
{
    return color.isValid() ? color.name() : "none";
}

/// An object whose keys keep the order in which they are added.
class Members {
public:
    Members& addRaw(const QString& key, const QString& text)
    {
        m_members << json(key) + ": " + text;
        return *this;
    }
    Members& add(const QString& key, const QJsonValue& value) { return addRaw(key, json(value)); }
    Members& addUnless(const QString& key, const QJsonValue& value, const QJsonValue& usual)
    {
        return value == usual ? *this : add(key, value);
    }

    QString oneLine() const { return '{' + m_members.join(", ") + '}'; }
    QString lines(const QString& indent) const
    {
        return "{\n  " + indent + m_members.join(",\n  " + indent) + '\n' + indent + '}';
    }

private:
    QStringList m_members;
};

QString arrayLines(const QStringList& elements, const QString& indent)
{
    return elements.isEmpty() ? "[]" : "[\n  " + indent + elements.join(",\n  " + indent) + '\n' + indent + ']';
}

Members& addStyle(Members& members, const Style& style, const Style& usual)
{
    return members.addUnless("font", style.font, usual.font)
        .addUnless("size", style.size, usual.size)
        .addUnless("bold", style.bold, usual.bold)
        .addUnless("italic", style.italic, usual.italic)
        .addUnless("underline", style.underline, usual.underline)
        .addUnless("align", alignWords[int(style.align)], alignWords[int(usual.align)])
        .addUnless("color", colorName(style.color), colorName(usual.color))
        .addUnless("fill", colorName(style.fill), colorName(usual.fill))
        .addUnless("pen", style.pen, usual.pen);
}

QString textJson(const Text& text)
{
    Members translations;
    translations.add("N", text.in("N"));
    bool translated = false;
    for (const auto& [language, words] : text.byLanguage.asKeyValueRange()) {
        if (language != "N") {
            translations.add(language, words);
            translated = true;
        }
    }
    return translated ? translations.oneLine() : json(text.in("N"));
}

QString itemJson(const Item& item, const Style& usual)
{
    Members members;
    members.addRaw("at", lengths({item.rect.x(), item.rect.y(), item.rect.width(), item.rect.height()}));
    switch (item.kind) {
    case ItemKind::Label:
    case ItemKind::Image:
        members.addRaw(item.kind == ItemKind::Label ? "text" : "image", textJson(item.text));
        break;
    case ItemKind::Field:
    case ItemKind::Barcode:
        members.add(item.kind == ItemKind::Field ? "value" : "barcode", item.value);
        break;
    case ItemKind::Line:
    case ItemKind::Box:
        members.add("shape", item.kind == ItemKind::Line ? "line" : "box");
        break;
    }
    members.addUnless("picture", item.picture, "")
        .addUnless("decimals", item.decimals, "")
        .addUnless("blankZero", item.blankZero, false)
        .addUnless("stretch", item.stretch, false)
        .addUnless("when", item.when, "")
        .addUnless("over", item.over, "")
        .addUnless("alignLike", item.alignLike, "");
    return addStyle(members, item.style, usual).oneLine();
}

QString bandJson(const Band& band, const Style& usual)
{
    QStringList items;
    for (const Item& item : band.items)
        items << itemJson(item, usual);
    return Members()
        .addUnless("name", band.name, "")
        .add("kind", bandKindWords[int(band.kind)])
        .addUnless("group", band.group, 0)
        .addRaw("height", length(band.height))
        .addUnless("when", band.when, "")
        .addUnless("newPage", band.newPage, false)
        .addUnless("repeat", band.repeat, false)
        .addUnless("together", band.together, false)
        .addUnless("atBottom", band.atBottom, false)
        .addRaw("items", arrayLines(items, "    "))
        .oneLine();
}

QString pageJson(const Layout& layout)
{
    const QMarginsF& margins = layout.margins;
    return Members()
        .addRaw("size", lengths({layout.paper.width(), layout.paper.height()}))
        .addRaw("margins", lengths({margins.left(), margins.top(), margins.right(), margins.bottom()}))
        .oneLine();
}

QString labelsJson(const LabelSheet& sheet)
{
    return Members()
        .add("columns", sheet.columns)
        .addRaw("size", lengths({sheet.size.width(), sheet.size.height()}))
        .addRaw("gap", lengths({sheet.gap.width(), sheet.gap.height()}))
        .oneLine();
}

} // namespace

QByteArray layoutText(const Layout& layout)
{
    Members style;
    Members root;
    root.addRaw("page", pageJson(layout))
        .addRaw("style", addStyle(style, layout.style, {}).oneLine())
        .addUnless("styles", QJsonObject::fromVariantMap(layout.namedStyles), QJsonObject());
    if (layout.labels)
        root.addRaw("labels", labelsJson(*layout.labels));
    if (!layout.definitions.isEmpty()) {
        Members definitions;
        for (const auto& [name, expression] : layout.definitions.asKeyValueRange())
            definitions.add(name, expression);
        root.addRaw("define", definitions.lines("  "));
    }

    QStringList groups;
    for (const QString& expression : layout.groups)
        groups << Members().add("by", expression).oneLine();
    QStringList bands;
    for (const Band& band : layout.bands)
        bands << bandJson(band, layout.style);
    root.addRaw("groups", arrayLines(groups, "  ")).addRaw("bands", arrayLines(bands, "  "));
    return root.lines("").toUtf8() + '\n';
}

} // namespace orbelin::report
