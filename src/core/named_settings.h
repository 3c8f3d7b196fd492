#pragma once

#include "platform/values/value.h"

#include <QHash>
#include <QStringList>

namespace orbelin {

/// The base of the settings objects. Their typed members are declared once, in a `.def` table; this class reaches
/// the same members by name, for files, tables and expressions, and knows which of them changed since they were stored.
/// Names are matched without regard to case.
class NamedSettings {
public:
    using Member = std::variant<QString NamedSettings::*, Decimal NamedSettings::*, int NamedSettings::*,
                                bool NamedSettings::*, QDate NamedSettings::*>;

    /// The members of one class, by their names in lower case.
    struct Table {
        QStringList names;
        QHash<QString, Member> members;

        template <class Type, class Owner>
        void add(const char* name, Type Owner::*member)
        {
            names.append(QString::fromLatin1(name).toLower());
            members.insert(names.last(), static_cast<Type NamedSettings::*>(member));
        }
    };

    virtual ~NamedSettings() = default;

    /// In lower case, in the order of their declaration.
    const QStringList& names() const { return table().names; }
    bool has(const QString& name) const;
    /// Throws std::out_of_range for an unknown name.
    Value value(const QString& name) const;
    /// False, and nothing changes, for an unknown name or a value of another type.
    bool setValue(const QString& name, const Value& value);

    /// The settings that differ from what this program last read or wrote.
    QStringList changedNames() const;
    void markStored(const QStringList& names);

private:
    virtual const Table& table() const = 0;

    QHash<QString, Value> m_stored;
};

} // namespace orbelin
