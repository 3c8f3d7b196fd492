/*
 * Finds, locks or adds rows by the key of a unique tag. storeByKey has rowWithKey build a blank
 * row and hands it to lockOrInsert inside its own transaction.
 */
#include "core/keyed_rows.h"

namespace orbelin {

db::Row lockOrInsert(db::Database& database, const db::Tag& tag, db::Row blank)
{
    const db::Key key = tag.keyOf(blank);
    // Another user may add the key between the search and the insert; the insert then gives false
    // and the next round finds that row.
    while (true) {
        if (std::optional<db::Row> stored = database.findForUpdate(tag, key))
            return std::move(*stored);
        if (database.insertIfAbsent(blank))
            return blank;
    }
}

void storeByKey(db::Database& database, const db::Tag& tag, const db::Key& key, const db::AnyField& field,
                const Value& value)
{
    database.transaction([&] {
        db::Row row = lockOrInsert(database, tag, rowWithKey(tag, key).setValue(field, value));
        database.save(row.setValue(field, value));
    });
}

db::Row rowWithKey(const db::Tag& tag, const db::Key& key)
{
    db::Row row(*tag.table);
    for (size_t step = 0; step < key.size(); ++step)
        row.setValue(*tag.keys[step].expr.field(), key[step]);
    return row;
}

db::Key fittedKey(const db::Tag& tag, db::Key key)
{
    for (size_t step = 0; step < key.size(); ++step)
        key[step] = tag.keys[step].expr.field()->fit(key[step]);
    return key;
}

} // namespace orbelin
