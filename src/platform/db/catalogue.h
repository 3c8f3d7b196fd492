#pragma once

#include "platform/db/table.h"

namespace orbelin::db {

/// What happens to the rows whose `child` field holds the `parent` field's value when the parent row is deleted.
struct DeleteRule {
    enum Action { Refuse, Cascade };

    const AnyField& parent;
    const AnyField& child;
    Action action = Refuse;
};

/// The tables of a database and the rules between them.
struct Catalogue {
    std::vector<const Table*> tables;
    std::vector<DeleteRule> deleteRules;

    const Table* find(QStringView name) const;
    /// Throws Error (UnknownName).
    const Table& table(const QString& name) const;
    /// Changes whenever a table, field or tag does.
    QString fingerprint() const;
};

} // namespace orbelin::db
