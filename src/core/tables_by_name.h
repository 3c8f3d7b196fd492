#pragma once

#include "core/context.h"
#include "platform/db/row.h"

/// Reading and writing one row when the names of table, tag and field are data. Keys match exactly; no work area
/// moves. An unknown name throws db::Error.
namespace orbelin {

struct FoundValue {
    Value value; ///< the empty value of the field's type when there is no such row
    bool found = false;
};

/// One of the named procedures that the program offers; nothing in the program calls it now.
FoundValue GetDataField(Context& ctx, const QString& table, const QString& tag, const Value& key, const QString& field);
/// When there is no such row: one of empty values that is not stored.
/// One of the named procedures that the program offers; nothing in the program calls it now.
db::Row GetDataRecord(Context& ctx, const QString& table, const QString& tag, const Value& key);
/// Also hands out the row, as GetDataRecord() but without its memos.
/// One of the named procedures that the program offers; nothing in the program calls it now.
bool RecordExists(Context& ctx, const QString& table, const QString& tag, const Value& key, db::Row* record = nullptr);
/// "" when the table has none.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString GetPrimaryIndex(Context& ctx, const QString& table);

/// False when the row is not there or is being edited. In a buffered area the change waits for its commit.
/// One of the named procedures that the program offers; nothing in the program calls it now.
[[nodiscard]] bool UpdateDataField(Context& ctx, const QString& table, const QString& tag, const Value& key,
                                   const QString& field, const Value& value);

enum class RecordUpdate { Written = 0, NotFound = 1, Locked = 2, NoPrimaryIndex = 3 };

/// Writes the record's values over the row that has its primary key.
/// One of the named procedures that the program offers; nothing in the program calls it now.
[[nodiscard]] RecordUpdate UpdateDataRecord(Context& ctx, const QString& table, const db::Row& record);
/// Stores the record's values as a new row. Edit locks stay as they are.
/// One of the named procedures that the program offers; nothing in the program calls it now.
void xInsert(Context& ctx, const QString& table, const db::Row& record);

/// These commit the buffer of the selected area, the first over what others changed meanwhile. On false the user has
/// been told, the refused rows are still pending, and the caller must stop.
/// One of the named procedures that the program offers; nothing in the program calls it now.
[[nodiscard]] bool xTableUpdate(Context& ctx);
/// One of the named procedures that the program offers; nothing in the program calls it now.
[[nodiscard]] bool UpdData(Context& ctx);
/// The changed fields of the area's current row, as "KL_NAM ; KL_WPL ; ", or "GEEN".
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString UpdatedFields(Context& ctx, const QString& alias);

/// Whether an open area shows no row; false for an alias that is not open.
/// One of the named procedures that the program offers; nothing in the program calls it now.
bool TableEmpty(Context& ctx, const QString& alias);
/// Whether the selected area has a record of that number, deleted or not.
/// One of the named procedures that the program offers; nothing in the program calls it now.
bool IfRecord(Context& ctx, db::RowId number);
/// A table that is open becomes the selected one; any other stays closed.
/// One of the named procedures that the program offers; nothing in the program calls it now.
bool CheckFieldExist(Context& ctx, const QString& table, const QString& field);
/// Whatever filter its area has.
/// One of the named procedures that the program offers; nothing in the program calls it now.
qint64 xReccount(Context& ctx, const QString& table);
/// Opens a copy of the rows that the area shows, under the alias `name`.
/// One of the named procedures that the program offers; nothing in the program calls it now.
void CreateCursor(Context& ctx, const QString& alias, const QString& name);

} // namespace orbelin
