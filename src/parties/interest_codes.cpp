/*
 * Reads and changes the interests of many customers, kept as a row of flags in which '1' means
 * that the customer has the interest. Both writing tools look a customer up by code and pass the
 * change to `changeFlags`, which counts it in the `InterestRun`. Locks are taken per customer, so
 * one run can change some customers and skip others.
 */
#include "parties/interest_codes.h"

#include "core/interests.h"
#include "platform/db/database.h"
#include "schema/klpx.h"

namespace orbelin {

using namespace klpx;

namespace {

/// Changes one customer's flags under its lock; false when another user holds it.
bool changeFlags(Context& ctx, db::RowId id, InterestRun& run, const std::function<QString(const QString&)>& change)
{
    // The lock is tried before the row is read, so that the change starts from the flags as they
    // stand under the lock. The row is read even without the lock, because the skipped list needs
    // its code and name.
    const db::EditLock lock = ctx.db.tryLock(table, id);
    std::optional<db::Row> customer = ctx.db.find(table, id);
    if (!customer)
        return true;
    if (!lock) {
        run.skipped.append((*customer)[kl_cod] + ' ' + (*customer)[kl_nam].trimmed());
        return false;
    }
    const QString flags = change((*customer)[kl_intresses]);
    if (flags != (*customer)[kl_intresses]) {
        customer->set(kl_intresses, flags);
        ctx.db.save(*customer);
        ++run.changed;
    }
    return true;
}

// Collects the codes first, so that the query has ended before the first customer is locked and
// saved.
QStringList allCustomers(Context& ctx)
{
    QStringList codes;
    ctx.db.each(db::Query(tag::code).select({kl_cod}), [&](const db::Record& record) { codes.append(record[kl_cod]); });
    return codes;
}

} // namespace

InterestRun IntressesUpd(Context& ctx, const QString& on, const QString& off)
{
    InterestRun run;
    // Without a '1' in either text there is nothing to set or clear, and no customer is read.
    if (!on.contains('1') && !off.contains('1'))
        return run;
    for (const QString& code : allCustomers(ctx)) {
        if (const std::optional<db::Row> customer = ctx.db.find(tag::code, {code}))
            changeFlags(ctx, customer->id(), run, [&](const QString& flags) { return applyInterests(flags, on, off); });
    }
    return run;
}

InterestLists selectForInterest(Context& ctx, int category, const QString& agent, const QString& status)
{
    db::Expr condition;
    if (!agent.isEmpty())
        condition = kl_agt == agent;
    if (!status.isEmpty())
        condition = condition.isNone() ? (kl_klstatus == status) : (condition && kl_klstatus == status);
    db::Query query = db::Query(table).orderBy({upper(kl_nam), kl_cod});
    if (!condition.isNone())
        query.where(condition);
    InterestLists lists;
    ctx.db.each(query.select({kl_cod, kl_nam, kl_wpl, kl_intresses}), [&](const db::Record& record) {
        InterestCandidate candidate{record[kl_cod], record[kl_nam], record[kl_wpl], record[kl_intresses]};
        // Categories count from 1 and positions from 0: category 3 looks at position 2. For the
        // flags "01" that lies past the end, and the customer goes to `notSelected`.
        const qsizetype position = category - 1;
        const bool has = position >= 0 && position < candidate.flags.size() && candidate.flags[position] == '1';
        (has ? lists.selected : lists.notSelected).push_back(std::move(candidate));
    });
    return lists;
}

InterestRun saveInterest(Context& ctx, int category, const InterestLists& lists)
{
    InterestRun run;
    const auto write = [&](const std::vector<InterestCandidate>& list, bool on) {
        for (const InterestCandidate& candidate : list) {
            if (!candidate.update)
                continue;
            if (const std::optional<db::Row> customer = ctx.db.find(tag::code, {candidate.code}))
                changeFlags(ctx, customer->id(), run,
                            [&](const QString& flags) { return withInterest(flags, category, on); });
        }
    };
    write(lists.selected, true);
    write(lists.notSelected, false);
    return run;
}

QString skippedMessage(const InterestRun& run)
{
    if (run.skipped.isEmpty())
        return {};
    return "Deze klanten waren in gebruik door een andere gebruiker en werden niet aangepast:\n" +
           run.skipped.join('\n');
}

} // namespace orbelin
