/*
 * Answers small questions about customers and employees from the settings and the database, and
 * registers functions for use in expressions. Those functions only unpack their arguments and pass
 * them on, so the rules stay in the procedures they call.
 */
#include "parties/party_facts.h"

#include "core/code_lists.h"
#include "core/sysvar.h"
#include "parties/party_figures.h"
#include "platform/db/database.h"
#include "platform/expr/expression.h"
#include "platform/expr/functions.h"
#include "schema/f_pnpx.h"
#include "schema/f_uspx.h"
#include "schema/klpx.h"

namespace orbelin {

bool Levbon_Print_Prijzen(Context& ctx, const QString& customer, int copy)
{
    // With the setting on, copy 2 shows prices whatever the customer's record says, while copy 1
    // still depends on that record.
    if (ctx.sysvar.levbon_copie2_prijzen && copy != 1)
        return true;
    // A customer code that is not found gives false, thus no prices.
    return ctx.db.exists(db::Query(klpx::tag::code, {customer}).where(klpx::kl_vznpr != "G"));
}

QString logTypeOms(const QString& kind)
{
    return lists::tLogTypes().captionOf(kind);
}

Decimal PNKp(Context& ctx, const QString& employee, const QString& hourKind)
{
    using namespace f_uspx;
    const std::optional<db::Row> person = ctx.db.find(f_pnpx::tag::code, {employee});
    if (!person)
        return 0;
    // The qualification picks the cost column: "3" reads us_kp3, and a value outside "2" to "5"
    // falls back to us_kp.
    const QHash<QString, const db::NumberField*> costs = {
        {"2", &us_kp2}, {"3", &us_kp3}, {"4", &us_kp4}, {"5", &us_kp5}};
    return ctx.db.lookup(tag::code, {hourKind}, *costs.value((*person)[f_pnpx::pn_kwalif], &us_kp));
}

void addPartyFunctions(expr::Functions& functions, Context& ctx)
{
    using expr::Call;
    // The context is captured by reference, so it must outlive the registered functions.
    functions.add("Levbon_Print_Prijzen", 1, 1, [&ctx](const Call& call) {
        const Value copy = call.scope.value("pv_copie").value_or(1);
        return Levbon_Print_Prijzen(ctx, call.text(0), int(copy.number().toInt()));
    });
    functions.add("logTypeOms", 1, 1, [](const Call& call) { return logTypeOms(call.text(0)); });
    functions.add("Omzet_Per_Klant", 2, 3, [&ctx](const Call& call) {
        return Omzet_Per_Klant(ctx, call.text(0), call.whole(1), call.text(2, ""));
    });
}

} // namespace orbelin
