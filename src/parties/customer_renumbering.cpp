/*
 * Moves documents from customers' old numbers to their current ones. renumberCustomers first lists
 * the customers with a filled kl_oudnr, then updates five tables for each in one transaction, or
 * skips him, and tallies the outcome in a RenumberRun. customersToRenumber counts with the same
 * query, so the total fits the calls of `step`. skippedMessage turns the skipped customers into a
 * text for the user.
 */
#include "parties/customer_renumbering.h"

#include "platform/db/database.h"
#include "schema/f_fhpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_pjhpx.h"
#include "schema/klpx.h"

namespace orbelin {

namespace {

struct Renumbered {
    QString current;
    QString old;
    QString name;
};

db::Query withOldNumber()
{
    return db::Query(klpx::tag::code).where(klpx::kl_oudnr != "");
}

} // namespace

qint64 customersToRenumber(Context& ctx)
{
    return ctx.db.count(withOldNumber());
}

RenumberRun renumberCustomers(Context& ctx, const std::function<void()>& step,
                              const std::function<void(const db::Table&)>& moved)
{
    using namespace klpx;
    // Read in full before the first update, so that no read is open while the tables change.
    std::vector<Renumbered> customers;
    ctx.db.each(withOldNumber().select({kl_cod, kl_oudnr, kl_nam}), [&](const db::Record& record) {
        customers.push_back({record[kl_cod], record[kl_oudnr], record[kl_nam]});
    });

    RenumberRun run;
    for (const Renumbered& customer : customers) {
        // Blanks around the numbers do not count: "000123 " equals "000123". Such a customer is
        // neither moved nor skipped in the result, yet `step` is still called for him.
        if (customer.old.trimmed() == customer.current.trimmed()) {
            // Nothing to move.
        } else if (ctx.db.exists(db::Query(tag::code).where(kl_cod == customer.old))) {
            run.skipped.append(customer.current + ' ' + customer.name.trimmed());
        } else {
            const auto update = [&](const db::Table& table, const db::Expr& where,
                                    const std::vector<db::Assignment>& assignments) {
                run.rows += ctx.db.update(table, where, assignments);
                if (moved)
                    moved(table);
            };
            const qint64 before = run.rows;
            ctx.db.transaction([&] {
                // Sets the count back each time the body starts, so a repeated body does not count
                // twice: from 40, a first attempt that moved 7 rows starts again at 40, not 47.
                run.rows = before;
                using namespace f_pjhpx;
                using namespace f_fhpx;
                using namespace f_hopx;
                using namespace f_hlpx;
                using namespace f_hfpx;
                update(f_pjhpx::table, ph_klt == customer.old,
                       {assign(ph_klt, customer.current), assign(ph_klnam, customer.name)});
                // These rows get only the number; the other four updates write the name too.
                update(f_fhpx::table, fh_klt == customer.old, {assign(fh_klt, customer.current)});
                update(f_hopx::table, ho_klt == customer.old,
                       {assign(ho_klt, customer.current), assign(ho_naam, customer.name)});
                update(f_hlpx::table, hl_klt == customer.old,
                       {assign(hl_klt, customer.current), assign(hl_naam, customer.name)});
                update(f_hfpx::table, hf_klt == customer.old,
                       {assign(hf_klt, customer.current), assign(hf_naam, customer.name)});
            });
            // Also counts a customer for whom the updates found no rows.
            ++run.customers;
        }
        if (step)
            step();
    }
    return run;
}

QString skippedMessage(const RenumberRun& run)
{
    if (run.skipped.isEmpty())
        return {};
    return "Het oud klantnr van deze klanten is het nummer van een andere klant; hun gegevens werden niet "
           "overgenomen:\n" +
           run.skipped.join('\n');
}

} // namespace orbelin
