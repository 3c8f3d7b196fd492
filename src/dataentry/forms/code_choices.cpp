#include "dataentry/forms/code_choices.h"

#include "core/context.h"
#include "platform/db/database.h"
#include "schema/f_ehpx.h"
#include "schema/f_grpx.h"

namespace orbelin {

Choices codeChoices(std::function<CodeList(Context&)> codes)
{
    return Choices([codes = std::move(codes)](Context& ctx) {
        std::vector<Choice> rows;
        for (const CodeEntry& entry : codes(ctx))
            rows.push_back({entry.caption, entry.code});
        return rows;
    });
}

Choices groupChoices()
{
    return Choices([](Context& ctx) {
        std::vector<Choice> rows;
        for (const db::Row& group : ctx.db.rows(db::Query(f_grpx::tag::groms)))
            rows.push_back({group[f_grpx::gr_oms].toUpper(), group[f_grpx::gr_cod]});
        return rows;
    });
}

Choices unitChoices()
{
    return Choices::of(f_ehpx::eh_omn, f_ehpx::eh_omn);
}

} // namespace orbelin
