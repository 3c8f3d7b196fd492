#include "platform/report/json_node.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace orbelin::report {
namespace {

constexpr double longestLength = 5000;

} // namespace

JsonNode::JsonNode(const QJsonValue& value, QString place) : m_object(value.toObject()), m_place(std::move(place))
{
    if (!value.isObject() && !value.isUndefined())
        throw Error(m_place, "hier hoort een object { ... }");
}

JsonNode JsonNode::parse(const QByteArray& json, const QString& fileName)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        const QByteArray before = json.left(std::max(error.offset - 1, 0));
        const qsizetype column = before.size() - before.lastIndexOf('\n');
        throw Error(QString("%1, regel %2, kolom %3").arg(fileName).arg(before.count('\n') + 1).arg(column),
                    "geen geldige JSON (" + error.errorString() + ")");
    }
    return JsonNode(document.isObject() ? QJsonValue(document.object()) : QJsonValue(), fileName);
}

void JsonNode::allowOnly(const QStringList& keys) const
{
    for (const QString& key : m_object.keys()) {
        if (!keys.contains(key))
            fail(key, "onbekende sleutel");
    }
}

void JsonNode::fail(const QString& key, const QString& reason) const
{
    throw Error(QString("%1, \"%2\"").arg(m_place, key), reason);
}

QString JsonNode::text(const QString& key, const QString& fallback) const
{
    if (has(key) && !raw(key).isString())
        fail(key, "hier hoort een tekst");
    return raw(key).toString(fallback);
}

bool JsonNode::flag(const QString& key, bool fallback) const
{
    if (has(key) && !raw(key).isBool())
        fail(key, "hier hoort true of false");
    return raw(key).toBool(fallback);
}

double JsonNode::number(const QString& key, double fallback, double least, double most) const
{
    const double value = raw(key).toDouble(fallback);
    if (has(key) && (!raw(key).isDouble() || value < least || value > most))
        fail(key, QString("hier hoort een getal van %1 tot %2").arg(least).arg(most));
    return value;
}

std::vector<double> JsonNode::lengths(const QString& key, int fewest, int most) const
{
    std::vector<double> values;
    for (const QJsonValue value : raw(key).toArray())
        values.push_back(value.toDouble(-1));
    const bool sound = std::ranges::all_of(values, [](double value) { return value >= 0 && value <= longestLength; });
    if (!sound || std::ssize(values) < fewest || std::ssize(values) > most) {
        const QString count = fewest == most ? QString::number(most) : QString("%1 of %2").arg(fewest).arg(most);
        fail(key, QString("hier horen %1 lengtes in millimeter").arg(count));
    }
    return values;
}

QColor JsonNode::color(const QString& key, const QColor& fallback) const
{
    if (!has(key))
        return fallback;
    const QColor color = QColor::fromString(text(key));
    if (!color.isValid() && text(key) != "none")
        fail(key, "hier hoort een kleur zoals \"#336699\"");
    return color;
}

int JsonNode::choice(const QString& key, const QStringList& words, int fallback) const
{
    if (!has(key))
        return fallback;
    if (!words.contains(text(key)))
        fail(key, "kies uit " + words.join(", "));
    return int(words.indexOf(text(key)));
}

JsonNode JsonNode::child(const QString& key) const
{
    return JsonNode(raw(key), QString("%1, \"%2\"").arg(m_place, key));
}

std::vector<JsonNode> JsonNode::children(const QString& key, const QString& noun) const
{
    if (has(key) && !raw(key).isArray())
        fail(key, "hier hoort een lijst [ ... ]");
    std::vector<JsonNode> nodes;
    for (const QJsonValue value : raw(key).toArray())
        nodes.emplace_back(value, QString("%1, %2 %3").arg(m_place, noun, QString::number(nodes.size() + 1)));
    return nodes;
}

} // namespace orbelin::report
