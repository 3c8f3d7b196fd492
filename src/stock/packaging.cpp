/*
 * Keeps the count of returnable packaging that each customer or supplier balance stands at,
 * together with the packaging's own stock. Both update procedures change the stock first and then
 * the locked balance row, in one transaction, so neither is stored without the other. The lookups
 * also serve as functions in expressions.
 */
#include "stock/packaging.h"

#include "core/keyed_rows.h"
#include "platform/expr/expression.h"
#include "platform/expr/functions.h"
#include "platform/values/clock.h"
#include "schema/f_lgklpx.h"
#include "schema/f_lglvpx.h"
#include "schema/f_lgpx.h"

namespace orbelin {

namespace {

void moveStock(Context& ctx, const QString& packaging, const Decimal& quantity, const QString& type)
{
    // The default types of the two procedures, "O" and "I", match neither code and so change the
    // balance alone.
    if (type == "L" || type == "DL")
        ctx.db.update(f_lgpx::table, f_lgpx::lg_cod == packaging, {increase(f_lgpx::lg_voorraad, quantity)});
}

db::Row lockBalance(Context& ctx, const db::Tag& tag, const QString& packaging, const QString& party)
{
    return lockOrInsert(ctx.db, tag, rowWithKey(tag, {packaging, party}));
}

void addToBalance(Context& ctx, db::Row balance, const db::NumberField& held, const Decimal& quantity)
{
    // A balance of 10 with -10 added reaches 0 and its row goes; with -12 it becomes -2 and is
    // kept.
    balance.set(held, balance[held] + quantity);
    if (balance[held].isZero())
        ctx.db.remove(balance);
    else
        ctx.db.save(balance);
}

} // namespace

void UpdLG(Context& ctx, const QString& packaging, const QString& customer, const Decimal& quantity,
           const QString& type)
{
    ctx.db.transaction([&] {
        // What the customer gains leaves the stock, hence the minus; a supplier's packaging comes
        // in with a plus.
        moveStock(ctx, packaging, -quantity, type);
        addToBalance(ctx, lockBalance(ctx, f_lgklpx::tag::code, packaging, customer), f_lgklpx::lk_aantal, quantity);
    });
}

void UpdLGLV(Context& ctx, const QString& packaging, const QString& supplier, const Decimal& quantity,
             const QString& type)
{
    ctx.db.transaction([&] {
        moveStock(ctx, packaging, quantity, type);
        db::Row balance = lockBalance(ctx, f_lglvpx::tag::code, packaging, supplier);
        // Must be set before `addToBalance`, which saves or removes the row.
        balance.set(f_lglvpx::lglv_datum, ctx.clock.today());
        addToBalance(ctx, balance, f_lglvpx::lglv_aantal, quantity);
    });
}

QString VerpakkingOmschrijving(Context& ctx, const QString& packaging)
{
    return ctx.db.lookup(f_lgpx::tag::code, {packaging.trimmed()}, f_lgpx::lg_oms);
}

Decimal VerpakkingGewicht(Context& ctx, const QString& packaging)
{
    return ctx.db.lookup(f_lgpx::tag::code, {packaging.trimmed()}, f_lgpx::lg_gewicht);
}

// The functions keep a reference to `ctx`, so it must outlive them.
void addPackagingFunctions(expr::Functions& functions, Context& ctx)
{
    using expr::Call;
    functions.add("VerpakkingOmschrijving", 1, 1,
                  [&ctx](const Call& call) { return VerpakkingOmschrijving(ctx, call.text(0)); });
    functions.add("VerpakkingGewicht", 1, 1, [&ctx](const Call& call) { return VerpakkingGewicht(ctx, call.text(0)); });
}

} // namespace orbelin
