#pragma once

#include "core/context.h"

#include <QString>

#include <vector>

namespace orbelin {

namespace db {
class Table;
}

/// A row whose key is empty, holds a character that does not belong in a key, or occurs twice.
struct SuspectRow {
    qint64 id;
    QString key;
    QString reason;
};
/// The suspect rows of a table by each of its unique tags in the order declared, each over the rows inside its
/// condition; a row is told once. Tags whose key is not a text are not checked.
std::vector<SuspectRow> suspectRows(Context& ctx, const db::Table& table);
/// Deletes them in one transaction.
void deleteRows(Context& ctx, const db::Table& table, const std::vector<qint64>& ids);

} // namespace orbelin
