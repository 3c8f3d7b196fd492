#pragma once

#include "platform/db/database.h"

namespace orbelin {

/// Inside a transaction: the row that has the key of `blank` in the unique tag, locked against other writers. When
/// there is none, `blank` becomes that row. Two users who come at once get the same row, one after the other.
db::Row lockOrInsert(db::Database& database, const db::Tag& tag, db::Row blank);

/// Sets one field of the row with this key, which is added when it is missing. The unique tag consists of plain fields.
void storeByKey(db::Database& database, const db::Tag& tag, const db::Key& key, const db::AnyField& field,
                const Value& value);

/// A new row with this key in a tag of plain fields.
db::Row rowWithKey(const db::Tag& tag, const db::Key& key);

/// The key as those fields would store it, so that a text that was cut on its way in is found again.
db::Key fittedKey(const db::Tag& tag, db::Key key);

} // namespace orbelin
