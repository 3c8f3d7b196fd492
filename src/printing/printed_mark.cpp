#include "printing/printed_mark.h"

#include "platform/db/database.h"

namespace orbelin::printing {

namespace {

std::vector<std::vector<Value>> valuesOf(const std::vector<db::Row>& rows)
{
    std::vector<std::vector<Value>> values;
    for (const db::Row& row : rows)
        values.push_back(row.values());
    return values;
}

} // namespace

PrintedDocument printedDocument(Context& ctx, const db::Row& header, const db::Query& lines)
{
    return {header, lines, valuesOf(ctx.db.rows(lines))};
}

MarkOutcome markPrinted(Context& ctx, const PrintedDocument& printed, const db::AnyField* mark,
                        const HeaderFields& always)
{
    return ctx.db.transaction([&] {
        const db::Tag* primary = printed.header.table().primaryTag();
        std::optional<db::Row> header = ctx.db.findForUpdate(*primary, primary->keyOf(printed.header));
        if (!header)
            return MarkOutcome::Gone;
        const bool unchanged =
            header->values() == printed.header.values() && valuesOf(ctx.db.rows(printed.lines)) == printed.lineValues;
        for (const auto& [field, value] : always)
            header->setValue(*field, value);
        if (mark && unchanged)
            header->setValue(*mark, QString("*"));
        ctx.db.save(*header);
        return unchanged ? MarkOutcome::Marked : MarkOutcome::Changed;
    });
}

void storeHeaderFields(Context& ctx, db::Row& header, const HeaderFields& fields)
{
    ctx.db.transaction([&] {
        const db::Tag* primary = header.table().primaryTag();
        std::optional<db::Row> stored = ctx.db.findForUpdate(*primary, primary->keyOf(header));
        if (!stored)
            return;
        for (const auto& [field, value] : fields)
            stored->setValue(*field, value);
        ctx.db.save(*stored);
        header = *stored;
    });
}

} // namespace orbelin::printing
