#include "core/table_repair.h"

#include "core/texts.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"

namespace orbelin {

std::vector<SuspectRow> suspectRows(Context& ctx, const db::Table& table)
{
    std::vector<SuspectRow> suspects;
    const db::Tag* primary = table.primaryTag();
    if (!primary)
        return suspects;
    db::Cursor rows(ctx.db, *primary);
    std::optional<QString> previous;
    std::optional<SuspectRow> previousRow;
    bool previousReported = false;
    for (bool on = rows.first(); on; on = rows.next()) {
        const db::Key key = primary->keyOf(rows.row());
        if (std::ranges::any_of(key, [](const Value& step) { return step.type() != ValueType::Text; }))
            return {};
        const QString text = primary->keyText(rows.row());
        const SuspectRow row{rows.row().id(), text, {}};
        if (text.trimmed().isEmpty()) {
            suspects.push_back({row.id, text, "lege sleutel"});
        } else if (std::ranges::any_of(key, [](const Value& step) { return illegalChar(step); })) {
            suspects.push_back({row.id, text, "ongeldig teken"});
        } else if (previous && *previous == text) {
            if (!previousReported)
                suspects.push_back({previousRow->id, text, "dubbele sleutel"});
            suspects.push_back({row.id, text, "dubbele sleutel"});
            previousReported = true;
            continue;
        }
        previous = text;
        previousRow = row;
        previousReported = false;
    }
    return suspects;
}

void deleteRows(Context& ctx, const db::Table& table, const std::vector<qint64>& ids)
{
    ctx.db.transaction([&] {
        for (const qint64 id : ids) {
            if (std::optional<db::Row> row = ctx.db.find(table, id))
                ctx.db.remove(*row);
        }
    });
}

} // namespace orbelin
