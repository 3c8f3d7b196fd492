#include "core/table_repair.h"

#include "core/texts.h"
#include "platform/db/database.h"
#include "platform/db/record.h"

#include <set>

namespace orbelin {

namespace {

/// The suspects of one unique tag. Its condition decides which rows are compared for duplicate and empty keys (rows
/// outside it may share a key, or have none); a key with a character that no key may hold is reported whatever the
/// condition. Nothing for a tag whose key is not a text.
std::vector<SuspectRow> suspectsOf(Context& ctx, const db::Tag& tag)
{
    std::vector<SuspectRow> suspects;
    const QString in = tag.kind == db::Tag::Primary ? QString() : QString(" in ") + tag.name;
    // Rows of one key follow each other in the order of their ids; a walk along the tag itself sees only one of them.
    db::Order order = tag.keys;
    order.push_back(db::rowId(*tag.table));
    db::Stream rows = ctx.db.stream(db::Query(*tag.table).orderTotallyBy(order));
    std::optional<SuspectRow> previous;
    bool previousReported = false;
    while (const db::Record* record = rows.next()) {
        const db::Row stored = record->row(*tag.table);
        const db::Key key = tag.keyOf(stored);
        if (std::ranges::any_of(key, [](const Value& step) { return step.type() != ValueType::Text; }))
            return {};
        const bool counted = tag.where.holdsFor(stored);
        const SuspectRow row{stored.id(), tag.keyText(stored), {}};
        const bool illegal = std::ranges::any_of(key, [](const Value& step) { return illegalChar(step); });
        if (!counted) {
            if (illegal)
                suspects.push_back({row.id, row.key, "ongeldig teken" + in});
            continue;
        }
        if (row.key.trimmed().isEmpty()) {
            suspects.push_back({row.id, row.key, "lege sleutel" + in});
        } else if (illegal) {
            suspects.push_back({row.id, row.key, "ongeldig teken" + in});
        } else if (previous && previous->key == row.key) {
            if (!previousReported)
                suspects.push_back({previous->id, row.key, "dubbele sleutel" + in});
            suspects.push_back({row.id, row.key, "dubbele sleutel" + in});
            previousReported = true;
            continue;
        }
        previous = row;
        previousReported = false;
    }
    return suspects;
}

} // namespace

std::vector<SuspectRow> suspectRows(Context& ctx, const db::Table& table)
{
    std::vector<SuspectRow> suspects;
    std::set<qint64> reported;
    for (const db::Tag* tag : table.tags()) {
        if (tag->kind == db::Tag::Plain)
            continue;
        for (SuspectRow& row : suspectsOf(ctx, *tag)) {
            if (reported.insert(row.id).second)
                suspects.push_back(std::move(row));
        }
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
