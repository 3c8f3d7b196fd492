#pragma once

#include "platform/report/error.h"

#include <QColor>
#include <QJsonObject>

#include <vector>

namespace orbelin::report {

/// An object in a layout file that knows where it stands. Reading a value of the wrong kind throws an `Error` that
/// names that place; a key that is absent gives the fallback.
class JsonNode {
public:
    JsonNode(const QJsonValue& value, QString place);
    /// Wrong syntax is reported with its line and column.
    static JsonNode parse(const QByteArray& json, const QString& fileName);

    const QString& place() const { return m_place; }
    const QJsonObject& object() const { return m_object; }
    bool has(const QString& key) const { return m_object.contains(key); }
    QJsonValue raw(const QString& key) const { return m_object.value(key); }

    /// Refuses any other key, so that a misspelt one is not silently ignored.
    void allowOnly(const QStringList& keys) const;
    [[noreturn]] void fail(const QString& key, const QString& reason) const;

    QString text(const QString& key, const QString& fallback = {}) const;
    bool flag(const QString& key, bool fallback = false) const;
    double number(const QString& key, double fallback, double least, double most) const;
    /// Between `fewest` and `most` lengths, none negative.
    std::vector<double> lengths(const QString& key, int fewest, int most) const;
    QColor color(const QString& key, const QColor& fallback) const;
    /// The position of the key's text among `words`.
    int choice(const QString& key, const QStringList& words, int fallback) const;

    JsonNode child(const QString& key) const;
    /// The objects of an array; their places read "<noun> 1", "<noun> 2".
    std::vector<JsonNode> children(const QString& key, const QString& noun) const;

private:
    QJsonObject m_object;
    QString m_place;
};

} // namespace orbelin::report
