#pragma once

#include "platform/values/value.h"

#include <QHash>
#include <QMap>

namespace orbelin {

class Context;

/// Property values by their names in capitals.
using Properties = QMap<QString, Value>;

/// What the property editor stored for one form and its controls, read in one query.
class StoredProperties {
public:
    StoredProperties(Context& ctx, QString formName) : m_ctx(ctx), m_formName(std::move(formName)) {}

    /// The stored values for those of `present` that have one, each of the type that it has there.
    Properties of(const QString& path, const Properties& present);
    void store(const QString& path, const QString& name, const Value& value);
    /// `shown` is the value while none is stored.
    void toggle(const QString& path, const QString& name, bool shown);
    /// Deletes the stored values of these properties, and the sizes that the PCs keep. Form rights, which lie under
    /// the same path, stay.
    void reset(const QString& path, const Properties& present);

private:
    struct Stored {
        Value text;
        Value number;
        Value logical;
    };

    void load();

    Context& m_ctx;
    QString m_formName;
    QHash<QString, QHash<QString, Stored>> m_byPath;
    bool m_loaded = false;
};

} // namespace orbelin
