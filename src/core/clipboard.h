#pragma once

#include "platform/db/row.h"

#include <optional>
#include <utility>
#include <vector>

namespace orbelin {

/// The values of one row by field name, long texts left out: what a copied line is kept as, so that it can become a
/// line of another table that has fields of the same names.
struct RecordObject {
    std::vector<std::pair<QString, Value>> members;

    static RecordObject of(const db::Row& row);
    /// Puts every member into the field of the same name; members that the row's table lacks are dropped.
    void putInto(db::Row& row) const;
};

/// A typed, named collection. The session's clipboard is one without type or name whose entries are collections of
/// copied lines, numbered from 1 in the order in which they were made. It lives in memory for the run only.
class KivCollection {
public:
    explicit KivCollection(QString type = {}, QString naam = {}) : type(std::move(type)), naam(std::move(naam)) {}

    QString type;
    QString naam;

    /// Adds an empty entry; returns its number, which is the new count of entries.
    int createitem(const QString& type, const QString& name);
    /// Adds the record at the end of the entry with that number; a number that is no entry adds nothing.
    void additem(int number, RecordObject object);
    /// Record `n` of that entry, from 1; nothing when the entry holds fewer.
    std::optional<RecordObject> getitem(int number, int n) const;

    int count() const { return static_cast<int>(m_entries.size()); }
    /// The entry with that number, from 1.
    const KivCollection& item(int number) const { return m_entries.at(number - 1); }
    const std::vector<RecordObject>& members() const { return m_members; }

private:
    std::vector<KivCollection> m_entries;
    std::vector<RecordObject> m_members;
};

} // namespace orbelin
