/*
 * Reads and replaces the rows that one form's list has in the `autoexp` table. Reading and
 * deleting go through the same condition, `ofList`, so a save removes exactly the rows that a read
 * would have returned.
 */
#include "office/autoexp.h"

#include "core/context.h"
#include "platform/db/database.h"
#include "schema/autoexp.h"

namespace orbelin::office {

using namespace autoexp;

namespace {

// The form is trimmed here and again when a row is stored, so blanks around the caller's name make
// no difference to what is found.
db::Expr ofList(const QString& form, int list)
{
    return ae_form == form.trimmed() && ae_listnr == list;
}

} // namespace

std::vector<AutoVariable> autoVariables(Context& ctx, const QString& form, int list)
{
    std::vector<AutoVariable> variables;
    for (const db::Row& row : ctx.db.rows(db::Query(autoexp::table).where(ofList(form, list))))
        variables.push_back({row[ae_var], row[ae_expr], row[ae_type], static_cast<int>(row[ae_len].toInt()),
                             static_cast<int>(row[ae_dec].toInt())});
    return variables;
}

void saveAutoVariables(Context& ctx, const QString& form, int list, const std::vector<AutoVariable>& variables)
{
    std::vector<db::Row> rows;
    for (const AutoVariable& variable : variables) {
        db::Row row(autoexp::table);
        row.set(ae_form, form.trimmed())
            .set(ae_listnr, list)
            .set(ae_var, variable.name.trimmed().toUpper())
            .set(ae_expr, variable.expression)
            .set(ae_type, variable.type)
            .set(ae_len, variable.length)
            .set(ae_dec, variable.decimals);
        rows.push_back(std::move(row));
    }
    // The removal goes first, because the new rows meet the same condition and would be deleted
    // with the old ones. An empty `variables` simply leaves the list without rows.
    ctx.db.transaction([&] {
        ctx.db.remove(autoexp::table, ofList(form, list));
        ctx.db.insertAll(rows);
    });
}

} // namespace orbelin::office
