#include "platform/report/layout_source.h"

#include <QJsonArray>

namespace orbelin::report {
namespace {

/// Objects are merged key by key; anything else is replaced.
QJsonObject merged(QJsonObject base, const QJsonObject& changes)
{
    for (const QString& key : changes.keys()) {
        const bool bothObjects = base.value(key).isObject() && changes[key].isObject();
        base[key] = bothObjects ? merged(base.value(key).toObject(), changes[key].toObject()) : changes[key];
    }
    return base;
}

auto findBand(std::vector<BandSource>& bands, const QString& name)
{
    return name.isEmpty() ? bands.end() : std::ranges::find(bands, name, &BandSource::name);
}

void applyBand(std::vector<BandSource>& bands, const JsonNode& numbered, const QString& fileName)
{
    const QString name = numbered.text("name");
    const JsonNode node =
        name.isEmpty() ? numbered : JsonNode(numbered.object(), QString("%1, band \"%2\"").arg(fileName, name));
    const auto inherited = findBand(bands, name);
    if (node.flag("remove")) {
        if (inherited == bands.end())
            node.fail("remove", "er is geen band met deze naam");
        bands.erase(inherited);
    } else if (inherited != bands.end()) {
        inherited->keys = JsonNode(merged(inherited->keys.object(), node.object()), node.place());
        if (node.has("items"))
            inherited->items = node.children("items", "item");
    } else {
        const auto successor = findBand(bands, node.text("before"));
        if (node.has("before") && successor == bands.end())
            node.fail("before", "er is geen band met deze naam");
        bands.insert(successor, {name, node, node.children("items", "item")});
    }
}

QStringList basesOf(const JsonNode& file)
{
    if (file.raw("extends").isArray())
        return file.raw("extends").toVariant().toStringList();
    return file.has("extends") ? QStringList{file.text("extends")} : QStringList{};
}

class Gatherer {
public:
    explicit Gatherer(const LayoutFetcher& fetch) : m_fetch(fetch) {}

    LayoutSource gather(const QString& name)
    {
        apply(name);
        return {JsonNode(m_keys, m_place), std::move(m_bands)};
    }

private:
    void apply(const QString& name)
    {
        const LayoutFile fetched = m_fetch(name);
        const JsonNode file = JsonNode::parse(fetched.text, fetched.place.isEmpty() ? name + ".json" : fetched.place);
        if (m_place.isEmpty())
            m_place = file.place();
        file.allowOnly({"extends", "page", "style", "styles", "define", "groups", "labels", "bands", "title",
                        "subtitle", "columns", "rowsWhen"});
        m_reading << name;
        for (const QString& base : basesOf(file)) {
            if (m_reading.contains(base, Qt::CaseInsensitive))
                file.fail("extends", QString("de lay-out %1 bouwt op zichzelf voort").arg(base));
            if (!m_applied.contains(base, Qt::CaseInsensitive))
                apply(base);
        }
        m_applied << m_reading.takeLast();

        m_keys = merged(m_keys, file.object());
        for (const JsonNode& band : file.children("bands", "band"))
            applyBand(m_bands, band, file.place());
    }

    const LayoutFetcher& m_fetch;
    QStringList m_reading;
    QStringList m_applied;
    QJsonObject m_keys;
    /// The file of the layout itself, which names the keys that it gathers.
    QString m_place;
    std::vector<BandSource> m_bands;
};

} // namespace

LayoutSource gatherLayout(const QString& name, const LayoutFetcher& fetch)
{
    return Gatherer(fetch).gather(name);
}

} // namespace orbelin::report
