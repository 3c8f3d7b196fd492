/*
 * Recalls deleted rows, searches a table for a text and lists rows with a repeated key. The table
 * is first selected through xSELECT(), so these routines change which work area is current. Key
 * and filter expressions are evaluated per row through FixedWidthRow, which looks at the row
 * within the scope of the context.
 */
#include "core/table_support.h"

#include "core/expression_scope.h"
#include "core/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/expr/row_scope.h"
#include "platform/values/fixed_text.h"

namespace orbelin {
namespace {

/// Without the filling, the keys "A" + "BC" and "AB" + "C" would be the same.
class FixedWidthRow : public expr::RowScope {
public:
    FixedWidthRow(const db::Row& row, const expr::Scope& outer) : RowScope(row, &outer) {}

private:
    Value valueOf(const db::AnyField& field) const override
    {
        const Value value = RowScope::valueOf(field);
        // With widths 3 and 2, "A" + "BC" gives "A  BC" and "AB" + "C" gives "AB C ". Memos are
        // left as they are.
        return field.type == ValueType::Text && !field.isMemo() ? padRight(value.text(), field.width) : value;
    }
};

const db::AnyField* fieldContaining(const db::Row& row, const QString& text)
{
    for (const db::AnyField* field : row.table().fields()) {
        if (field->type == ValueType::Text && row.value(*field).text().contains(text, Qt::CaseInsensitive))
            return field;
    }
    return nullptr;
}

} // namespace

int xRecall(Context& ctx, const QString& alias, const QString& tag, const QString& keyExpression, const QString& filter)
{
    const expr::Expression keyOfRow(keyExpression);
    const expr::Expression wanted(filter);
    WorkArea& area = xSELECT(ctx, alias);
    area.setOrder({});
    const db::Table& table = area.table();
    const db::Tag& mainTag = table.tag(tag);
    if (!table.keepsDeletedRows())
        return 0;

    const ContextScope outer(ctx);
    const std::vector<db::Row> deleted = ctx.db.rows(db::Query(table).deletedRows());
    int recalled = 0;
    // The key is looked up again for each row, after the earlier recalls. If deleted rows 5 and 9
    // share a key, 9 comes back first and 5 then finds the key taken and stays deleted.
    for (auto row = deleted.rbegin(); row != deleted.rend(); ++row) {
        const FixedWidthRow scope(*row, outer);
        if (!wanted.holds(scope))
            continue;
        const Value key = keyOfRow.evaluate(scope);
        if (!key.isEmpty() && !ctx.db.exists(mainTag, keyFromValue(mainTag, key)) && ctx.db.recall(table, row->id()))
            ++recalled;
    }
    return recalled;
}

QString SearchInDBF(Context& ctx, const QString& table, const QString& text, bool continueSearch)
{
    WorkArea& area = xSELECT(ctx, table);
    // A continued search starts after the current row, or at the top again when the area is
    // already at its end. A hit leaves the area on the row found.
    for (bool onRow = continueSearch && !area.eof() ? area.skip() : area.goTop(); onRow; onRow = area.skip()) {
        // Any text contains the empty text, so that one is made to match nothing.
        if (const db::AnyField* field = text.isEmpty() ? nullptr : fieldContaining(area.row(), text))
            return QString("Record %1 Field %2").arg(area.recordNumber()).arg(QString(field->name).toUpper());
    }
    return "NOTHING FOUND";
}

WorkArea& CheckUnique(Context& ctx, const QString& table, const QString& keyExpression)
{
    const expr::Expression keyOfRow(keyExpression);
    const db::Table& structure = xSELECT(ctx, table).table();
    const ContextScope outer(ctx);

    std::map<Value, std::vector<db::Row>> repeatsByKey;
    ctx.db.each(db::Query(structure), [&](const db::Record& record) {
        const db::Row row = record.row(structure);
        // The first row of a key only creates an empty entry; later ones are added to it. If rows
        // 1, 4 and 7 share a key, 4 and 7 are listed. The map's ordering gives the result its key
        // order.
        const auto [entry, isFirst] = repeatsByKey.try_emplace(keyOfRow.evaluate(FixedWidthRow(row, outer)));
        if (!isFirst)
            entry->second.push_back(row);
    });

    db::RowSet repeats(structure);
    for (auto& [key, rows] : repeatsByKey) {
        for (db::Row& row : rows)
            repeats.append(std::move(row));
    }
    workAreas(ctx).open(std::make_unique<MemoryArea>("curBst", std::move(repeats)));
    return xSELECT(ctx, "curBst");
}

QString PlusIsComma(const QString& keyExpression)
{
    return QString(keyExpression).replace(u'+', u',');
}

} // namespace orbelin
