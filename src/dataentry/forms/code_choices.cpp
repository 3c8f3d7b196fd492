/*
 * Makes the lists that a form offers to choose from. Those written out here hold a function that
 * gets its rows when it is run with a context, so building a list touches no data; the others name
 * their two fields and leave the reading to `Choices::of`.
 */
#include "dataentry/forms/code_choices.h"

#include "core/context.h"
#include "platform/db/database.h"
#include "schema/agpx.h"
#include "schema/f_ehpx.h"
#include "schema/f_grpx.h"

namespace orbelin {

Choices codeChoices(std::function<CodeList(Context&)> codes)
{
    // The list owns `codes`, so the caller's function need not outlive this call.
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
            rows.push_back({group[f_grpx::gr_oms].toUpper(), group[f_grpx::gr_cod], group[f_grpx::gr_cod]});
        return rows;
    });
}

Choices agentChoices()
{
    return Choices::of(agpx::ag_naam, agpx::ag_cod).inCapitals();
}

Choices unitChoices()
{
    return Choices::of(f_ehpx::eh_omn, f_ehpx::eh_omn);
}

Choices unitChoicesIn(const std::function<QString()>& language)
{
    return Choices([language](Context& ctx) {
               using namespace f_ehpx;
               const QString taal = language();
               // Any language other than F, E or D gets `eh_omn`.
               const db::AnyField& name = taal == "F" ? eh_omf : taal == "E" ? eh_ome : taal == "D" ? eh_omd : eh_omn;
               std::vector<Choice> rows;
               for (const db::Row& unit : ctx.db.rows(db::Query(f_ehpx::table).orderBy({name}))) {
                   // A unit without a name in the chosen language shows `eh_omn`, which is then
                   // also its value. The sorting goes by the chosen field, so such a unit stands
                   // where its blank name puts it.
                   const QString text = unit.value(name).text().isEmpty() ? unit[eh_omn] : unit.value(name).text();
                   rows.push_back({text, text});
               }
               return rows;
           })
        .dependingOn([language] { return Value(language()); });
}

Choices inCapitals(const db::AnyField& text, const db::AnyField& value)
{
    // Both fields are held by reference and must outlive the list. They must belong to one table,
    // since only the table of `text` is queried.
    return Choices([&text, &value](Context& ctx) {
        std::vector<Choice> rows;
        for (const db::Row& row : ctx.db.rows(db::Query(*text.table).orderBy({text})))
            rows.push_back({row.value(text).text().toUpper(), row.value(value)});
        return rows;
    });
}

} // namespace orbelin
