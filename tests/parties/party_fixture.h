/*
 * Gives party tests an empty set of customers and suppliers, a known user, and short helpers to
 * add, find and count rows. FirmTest is constructed first, so its ctx is ready when the
 * constructor here clears the tables.
 */
#pragma once

#include "core/numbering.h"
#include "parties/customer_record.h"
#include "parties/supplier_record.h"
#include "platform/db/database.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/users.h"
#include "support/firm/firm.h"

namespace orbelin::test {

/// Customers and suppliers on the model firm, whose own are removed first; "ANN" is a user with a login name.
class PartyTest : public FirmTest {
protected:
    PartyTest()
    {
        // An empty db::Expr() sets no condition, so every row goes.
        ctx.db.remove(klpx::table, db::Expr());
        ctx.db.remove(lvpx::table, db::Expr());
        ResetNummer(ctx, "KLT");
        ResetNummer(ctx, "LEV");
        ctx.appl.bevcre = false;
        // Removing ANN first keeps the insert below from giving two users with the same initials.
        ctx.db.remove(users::table, users::us_init == "ANN");
        ctx.db.insert(db::Row(users::table).set(users::us_naam, "ANNA").set(users::us_init, "ANN"));
    }

    void addCustomer(const QString& code, const QString& name = "ELEKTRO MAES")
    {
        ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, code).set(klpx::kl_nam, name).set(klpx::kl_opv, name));
    }
    // An unknown code gives a blank row, so a test can compare fields without checking first.
    db::Row customer(const QString& code) { return ctx.db.findOrBlank(klpx::tag::code, {code}); }

    void addSupplier(const QString& code, const QString& name = "KABELFABRIEK")
    {
        ctx.db.insert(db::Row(lvpx::table).set(lvpx::lv_cod, code).set(lvpx::lv_nam, name).set(lvpx::lv_opv, name));
    }
    qint64 count(const db::Table& table, const db::Expr& where = {})
    {
        return ctx.db.count(where.isNone() ? db::Query(table) : db::Query(table).where(where));
    }
};

} // namespace orbelin::test
