/*
 * Looks up, changes and adds rows for callers that hold table, tag and field names as text. Reads
 * go through GetDataRecord(), which lays the pending changes of an open work area over the stored
 * row. Updates go through change(), which locks the row and then writes to that area, or straight
 * to the database when the table is not open. The remaining routines commit, inspect or copy work
 * areas.
 */
#include "core/tables_by_name.h"

#include "core/prompt.h"
#include "core/work_areas.h"
#include "platform/db/catalogue.h"

namespace orbelin {
namespace {

const db::Table& tableNamed(Context& ctx, const QString& name)
{
    return ctx.db.catalogue().table(name.trimmed());
}

/// Null when the table is not open.
TableArea* areaOf(Context& ctx, const db::Table& table)
{
    // An area of another kind under the table's name also gives null, and is then treated as if
    // the table were not open.
    return dynamic_cast<TableArea*>(workAreas(ctx).find(table.name()));
}

db::Row withPendingChanges(Context& ctx, const db::Row& stored)
{
    const TableArea* area = areaOf(ctx, stored.table());
    return area ? area->withPendingChanges(stored) : stored;
}

// Finds the row by key, locks it, applies `edit` and writes the result. The lock is held until the
// function returns, so it also covers the write.
RecordUpdate change(Context& ctx, const db::Tag& tag, const db::Key& key, const std::function<void(db::Row&)>& edit)
{
    std::optional<db::Row> stored = ctx.db.find(tag, key);
    if (!stored)
        return RecordUpdate::NotFound;
    const db::EditLock lock = ctx.db.tryLock(*stored);
    if (!lock)
        return RecordUpdate::Locked;
    stored = ctx.db.find(*tag.table, stored->id()); // its last editor may just have saved
    if (!stored)
        return RecordUpdate::NotFound;

    // The edit starts from the pending values. Starting from the stored row would write old values
    // over changes that the area has not committed yet.
    db::Row row = withPendingChanges(ctx, *stored);
    edit(row);
    if (TableArea* area = areaOf(ctx, *tag.table))
        area->write(std::move(row));
    else
        ctx.db.save(row);
    return RecordUpdate::Written;
}

bool commitSelected(Context& ctx, db::RowSet::OnConflict onConflict)
{
    auto* area = dynamic_cast<TableArea*>(workAreas(ctx).selected());
    // Without a selected table area there is nothing to commit, and that counts as success.
    if (!area || area->commit(onConflict))
        return true;
    ctx.prompt.warn(QString("Niet alle wijzigingen in %1 zijn bewaard: een andere gebruiker heeft de gegevens in "
                            "gebruik, gewijzigd of gewist.")
                        .arg(area->alias()));
    return false;
}

} // namespace

FoundValue GetDataField(Context& ctx, const QString& table, const QString& tag, const Value& key, const QString& field)
{
    const db::Row record = GetDataRecord(ctx, table, tag, key);
    return {record.value(field.trimmed()), record.isStored()};
}

db::Row GetDataRecord(Context& ctx, const QString& table, const QString& tag, const Value& key)
{
    const db::Tag& order = tableNamed(ctx, table).tag(tag.trimmed());
    const std::optional<db::Row> stored = ctx.db.find(order, keyFromValue(order, key));
    return stored ? withPendingChanges(ctx, *stored) : blankRow(*order.table);
}

bool RecordExists(Context& ctx, const QString& table, const QString& tag, const Value& key, db::Row* record)
{
    const db::Row row = GetDataRecord(ctx, table, tag, key);
    if (record) {
        std::vector<Value> values;
        // The values are collected in the order of the table's fields, so a memo needs an empty
        // value to hold its place. The row is handed out even when nothing was found, and is then
        // blank.
        for (const db::AnyField* field : row.table().fields())
            values.push_back(field->isMemo() ? Value() : row.value(*field));
        *record = db::Row(row.table(), row.id(), std::move(values));
    }
    return row.isStored();
}

QString GetPrimaryIndex(Context& ctx, const QString& table)
{
    const db::Tag* primary = tableNamed(ctx, table).primaryTag();
    return primary ? primary->name : "";
}

bool UpdateDataField(Context& ctx, const QString& table, const QString& tag, const Value& key, const QString& field,
                     const Value& value)
{
    const db::Tag& order = tableNamed(ctx, table).tag(tag.trimmed());
    // The field is looked up before the row is locked, so an unknown name throws without anything
    // having been touched.
    const db::AnyField& target = order.table->field(field.trimmed());
    const auto setField = [&](db::Row& row) { row.setValue(target, value); };
    // A missing row and a locked one both become false; UpdateDataRecord() tells them apart.
    return change(ctx, order, keyFromValue(order, key), setField) == RecordUpdate::Written;
}

RecordUpdate UpdateDataRecord(Context& ctx, const QString& table, const db::Row& record)
{
    const db::Tag* primary = tableNamed(ctx, table).primaryTag();
    if (!primary)
        return RecordUpdate::NoPrimaryIndex;
    // The record may come from another structure, so its values are first put into a row of this
    // table, from which the tag can take the key.
    const db::Key key = primary->keyOf(db::Row(*primary->table).assignFrom(record));
    return change(ctx, *primary, key, [&](db::Row& row) { row.assignFrom(record); });
}

void xInsert(Context& ctx, const QString& table, const db::Row& record)
{
    db::Row row(tableNamed(ctx, table));
    ctx.db.insert(row.assignFrom(record));
    // The new row goes to the database at once and not through the area's buffer. An open area is
    // then placed on it.
    if (TableArea* area = areaOf(ctx, row.table()))
        area->cursor().standOn(std::move(row));
}

bool xTableUpdate(Context& ctx)
{
    // With no area selected this throws, whereas UpdData() returns true.
    if (!workAreas(ctx).selected())
        throw db::Error(db::Error::UnknownName, "geen tabel gekozen");
    return commitSelected(ctx, db::RowSet::OnConflict::Overwrite);
}

bool UpdData(Context& ctx)
{
    return commitSelected(ctx, db::RowSet::OnConflict::Refuse);
}

QString UpdatedFields(Context& ctx, const QString& alias)
{
    const db::Row& row = openArea(ctx, alias).row();
    QString names;
    for (const db::AnyField* field : row.changedFields())
        names += QString(field->name).toUpper() + " ; ";
    // A row that is not stored yet gives "GEEN" too, whatever has been filled in.
    return names.isEmpty() || !row.isStored() ? "GEEN" : names;
}

bool TableEmpty(Context& ctx, const QString& alias)
{
    const WorkArea* area = workAreas(ctx).find(alias);
    return area && area->isEmpty();
}

bool IfRecord(Context& ctx, db::RowId number)
{
    const WorkArea* area = workAreas(ctx).selected();
    return area && area->hasRecord(number);
}

bool CheckFieldExist(Context& ctx, const QString& table, const QString& field)
{
    if (table.trimmed().isEmpty() || field.trimmed().isEmpty()) {
        ctx.prompt.tell(table.trimmed().isEmpty() ? "Geen file" : "Geen veld");
        return false;
    }
    // An open alias is tried first, so the fields of an in-memory area can be checked as well.
    // Only the field may be unknown here: findField() gives null, while an unknown table throws.
    const db::Table& structure = workAreas(ctx).find(table) ? xSELECT(ctx, table).table() : tableNamed(ctx, table);
    return structure.findField(field.trimmed()) != nullptr;
}

qint64 xReccount(Context& ctx, const QString& table)
{
    // Rows of an in-memory area are not in the database, so the area itself has to give their
    // number.
    if (const auto* inMemory = dynamic_cast<MemoryArea*>(workAreas(ctx).find(table)))
        return inMemory->size();
    return ctx.db.count(db::Query(tableNamed(ctx, table)));
}

void CreateCursor(Context& ctx, const QString& alias, const QString& name)
{
    workAreas(ctx).open(std::make_unique<MemoryArea>(name.trimmed(), openArea(ctx, alias).rows()));
}

} // namespace orbelin
