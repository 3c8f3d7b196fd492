/*
 * Computes what each customer has open in the accounting and in the open documents, stores it with
 * the customer, and judges credit limits by the stored figures. `computeCustomerTotals` fills one
 * map by customer number, first from the ledger and then from the document sources, and
 * `updateCustomerBalances` writes the differences. `totalOpen`, `overLimit`, the limit list and
 * the blocking read only the stored columns. They therefore see new documents only after the
 * balances have been updated.
 */
#include "finance/customer_credit.h"

#include "core/amounts.h"
#include "core/currency.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/values/clock.h"
#include "schema/codes.h"
#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_drpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_hrpx.h"
#include "schema/hipx.h"
#include "schema/klpx.h"

#include <map>

namespace orbelin {

namespace {

using namespace klpx;

/// How many customers one write transaction takes.
constexpr int writeBatch = 500;

/// Where a kind of open document keeps its customer, currency and date, and its lines their value.
struct OpenDocumentSource {
    const db::Table& lines;
    const db::Table& headers;
    db::Expr join;
    // Empty for a kind of which all lines count.
    db::Expr lineCondition;
    const db::AnyField& customer;
    const db::AnyField& currency;
    const db::AnyField& date;
    db::Expr document; ///< what tells the documents of one kind apart
    db::Expr sign;     ///< 1 or -1
    const db::NumberField& quantity;
    const db::NumberField& price;
    const db::NumberField& discount;
    const db::TextField& unit;
    // A pointer to member, so that several sources can add to the same total: delivery notes and
    // return slips both go to `totlvb`.
    Decimal CustomerTotals::*total;
};

std::vector<OpenDocumentSource> openDocumentSources()
{
    using namespace f_dopx;
    using namespace f_hopx;
    using namespace f_dlpx;
    using namespace f_hlpx;
    using namespace f_drpx;
    using namespace f_hrpx;
    using namespace f_dfpx;
    using namespace f_hfpx;
    // Order lines with `do_afboekcode` "J" are left out. Return slips carry sign -1, so deliveries
    // of 500 and returns of 120 leave 380 in `totlvb`. Invoices and credit notes share their
    // tables, so the letter is part of the document key; otherwise an invoice and a credit note
    // with the same number would merge into one value.
    return {
        {f_dopx::table, f_hopx::table, do_nr == ho_nr, do_afboekcode != "J", ho_klt, ho_mnt, ho_dat, ho_nr, 1, do_aant,
         do_vkp, do_kort, do_vke, &CustomerTotals::totord},
        {f_dlpx::table,
         f_hlpx::table,
         dl_nrl == hl_nrl,
         {},
         hl_klt,
         hl_mnt,
         hl_dat,
         hl_nrl,
         1,
         dl_aant,
         dl_vkp,
         dl_kort,
         dl_vke,
         &CustomerTotals::totlvb},
        {f_drpx::table,
         f_hrpx::table,
         dr_nr == hr_nr,
         {},
         hr_klt,
         hr_mnt,
         hr_dat,
         hr_nr,
         -1,
         dr_aant,
         dr_vkp,
         dr_kort,
         dr_vke,
         &CustomerTotals::totlvb},
        {f_dfpx::table,
         f_hfpx::table,
         df_doc == hf_doc && df_nr == hf_nr,
         {},
         hf_klt,
         hf_mnt,
         hf_dat,
         hf_doc + hf_nr,
         iif(hf_doc == codes::invoiceLetter, 1, -1),
         df_aant,
         df_vkp,
         df_kort,
         df_vke,
         &CustomerTotals::totfak},
    };
}

/// One open document's value in its own currency.
struct DocumentValue {
    QString customer;
    QDate date;
    Amount value;
};

/// Looks each currency and day up once, however many documents share them.
class StandardCurrency {
public:
    explicit StandardCurrency(Context& ctx) : m_ctx(ctx), m_rates(ctx) {}

    /// A document without currency counts as in the standard currency.
    Amount of(const DocumentValue& document)
    {
        const QString& currency = document.value.currency();
        const Decimal& value = document.value.value();
        if (currency.isEmpty() || currency == standard())
            return {value, standard()};
        const std::optional<ExchangeRate>& rate = m_rates.on(document.date, currency);
        // Without a usable rate the user was told so; the value then counts as it stands.
        if (!rate)
            return {value, standard()};
        // Rounded per document, so a customer's total is the sum of converted amounts that are
        // already in cents.
        return {rate->toStandard(value).rounded(2), standard()};
    }

    const QString& standard() const { return m_ctx.ms.ms_munt; }

private:
    Context& m_ctx;
    ExchangeRates m_rates;
};

// Adds the ledger part, `totop` and `totvv`, with one group per customer. An empty `customer`
// takes them all.
void addLedger(Context& ctx, const QString& customer, std::unordered_map<QString, CustomerTotals>& totals)
{
    using namespace hipx;
    bool known = false;
    const int bookYear = ctx.ms.ms_lbj.trimmed().toInt(&known);
    // Without a numeric book year nothing is added, and both ledger totals stay 0.
    if (!known)
        return;
    // Kept in a variable because the same expression that is selected is used again to read the
    // sum from the record.
    const db::Expr open = db::sum(hi_bbf);
    // A settled invoice is no longer overdue, though it still counts in the balance until its payment cancels it. An
    // invoice without a due date is not overdue, as the ageing balance and the debtor file age it.
    const db::Expr overdue = db::sum(iif(
        hi_dok == codes::invoiceLetter && hi_vvd != QDate() && hi_vvd < ctx.clock.today() && hi_aaz != "1", hi_bbf, 0));
    db::Query lines(hipx::table);
    lines.where(hi_bkj == bookYear && hi_cde == "K");
    if (!customer.isEmpty())
        lines.where(hi_drk == customer);
    lines.groupBy({hi_drk}).select({hi_drk, open, overdue});
    ctx.db.each(lines, [&](const db::Record& group) {
        CustomerTotals& sums = totals[group[hi_drk]];
        sums.totop += group.value(open).number();
        // Only invoices count here, so this can exceed the balance: an overdue invoice of 100 with
        // a separate line of -40 gives 60 in `totop` and 100 in `totvv`.
        sums.totvv += group.value(overdue).number();
    });
}

// Works in three steps per source: line values are added up per document in its own currency, each
// document is converted at its own date, and the results are added up per customer. Converting
// sooner would round each line instead of each document.
void addOpenDocuments(Context& ctx, const QString& customer, std::unordered_map<QString, CustomerTotals>& totals)
{
    // One converter serves all the sources, so a rate found for an order is used again for an
    // invoice of the same day and currency.
    StandardCurrency standard(ctx);
    for (const OpenDocumentSource& source : openDocumentSources()) {
        db::Query lines(source.lines);
        lines.join(source.headers, source.join).where(source.lineCondition);
        if (!customer.isEmpty())
            lines.where(db::Expr(source.customer) == customer);
        const db::Expr document = source.document;
        const db::Expr sign = source.sign;
        lines.select({document, source.customer, source.currency, source.date, sign, source.quantity, source.price,
                      source.discount, source.unit});

        // New for each source, because the document key only tells documents of one kind apart.
        std::unordered_map<QString, DocumentValue> documents;
        ctx.db.each(lines, [&](const db::Record& line) {
            DocumentValue& value = documents[line.value(document).text()];
            // An entry without a customer is new: customer, date and currency must be set before
            // the first amount is added, since the amount below takes its currency from the entry.
            if (value.customer.isEmpty()) {
                value.customer = line.value(source.customer).text();
                value.date = line.value(source.date).date();
                value.value = Amount(line.value(source.currency).text());
            }
            const Decimal amount = creditLineValue(ctx, line[source.quantity], line[source.price],
                                                   line[source.discount], line[source.unit]);
            // The sign comes from the source and turns return slips and credit notes into
            // deductions.
            value.value += Amount(line.value(sign).number() * amount, value.value.currency());
        });
        std::unordered_map<QString, Amount> inStandard;
        // `try_emplace` starts a customer at an empty amount in the standard currency and leaves
        // an existing one alone, so his further documents add to it.
        for (const auto& [number, value] : documents)
            inStandard.try_emplace(value.customer, standard.standard()).first->second += standard.of(value);
        for (const auto& [code, total] : inStandard)
            totals[code].*source.total += total.value();
    }
}

// Gives assignments only for the totals that differ from the stored ones. An empty result tells
// the caller that the customer needs no write.
std::vector<db::Assignment> changedTotals(const db::Record& stored, const CustomerTotals& totals)
{
    std::vector<db::Assignment> changes;
    const auto compare = [&](const db::NumberField& field, const Decimal& value) {
        if (stored[field] != value)
            changes.push_back(db::assign(field, value));
    };
    compare(kl_totop, totals.totop);
    compare(kl_totvv, totals.totvv);
    compare(kl_totord, totals.totord);
    compare(kl_totlvb, totals.totlvb);
    compare(kl_totfak, totals.totfak);
    return changes;
}

} // namespace

Decimal creditLineValue(const Context& ctx, const Decimal& quantity, const Decimal& price, const Decimal& discount,
                        const QString& unit)
{
    // Rounding the net price first matters for large quantities: with two price decimals, 3.333
    // becomes 3.33, and 100 units at that price give 333.00 and not 333.30.
    const Decimal net = MinPercent(price, discount).rounded(ctx.ms.ms_prtdec);
    return (PrEH(ctx, net, unit) * quantity).rounded(2);
}

// A customer with neither ledger lines nor open documents is missing from the map, so callers must
// treat an absent entry as zeros.
std::unordered_map<QString, CustomerTotals> computeCustomerTotals(Context& ctx, const QString& customer)
{
    std::unordered_map<QString, CustomerTotals> totals;
    addLedger(ctx, customer, totals);
    addOpenDocuments(ctx, customer, totals);
    for (auto& [code, sums] : totals) {
        for (Decimal* total : {&sums.totop, &sums.totvv, &sums.totord, &sums.totlvb, &sums.totfak})
            *total = total->rounded(2);
    }
    return totals;
}

BalanceRun updateCustomerBalances(Context& ctx, const QString& customer)
{
    const std::unordered_map<QString, CustomerTotals> totals = computeCustomerTotals(ctx, customer);
    db::Query customers(klpx::table);
    if (!customer.isEmpty())
        customers.where(kl_cod == customer);
    customers.select({kl_cod, kl_totop, kl_totvv, kl_totord, kl_totlvb, kl_totfak}).orderBy({kl_cod});

    BalanceRun run;
    std::vector<std::pair<QString, std::vector<db::Assignment>>> writes;
    ctx.db.each(customers, [&](const db::Record& stored) {
        ++run.customers;
        // A customer who is not in the map is compared with zeros. That clears old figures: a
        // stored `totord` of 250 goes to 0 once his last order line is gone.
        const auto found = totals.find(stored[kl_cod]);
        std::vector<db::Assignment> changes =
            changedTotals(stored, found == totals.end() ? CustomerTotals{} : found->second);
        if (!changes.empty())
            writes.emplace_back(stored[kl_cod], std::move(changes));
    });
    run.changed = static_cast<qint64>(writes.size());
    // The writes start after the read has ended and go in batches: 1200 changed customers take
    // transactions of 500, 500 and 200. The run as a whole is not one transaction.
    for (size_t from = 0; from < writes.size(); from += writeBatch) {
        ctx.db.transaction([&] {
            for (size_t each = from; each < std::min(writes.size(), from + writeBatch); ++each)
                ctx.db.updateLater(klpx::table, kl_cod == writes[each].first, writes[each].second);
        });
    }
    return run;
}

db::Expr totalOpen()
{
    // The same sum as `CustomerTotals::open()`, but over the stored columns; a change to one must
    // be made in the other.
    return db::Expr(kl_totop) + kl_totord + kl_totlvb + kl_totfak;
}

db::Expr overLimit(const Context& ctx)
{
    // An own limit of 0 means that he has none, and the general one applies.
    const db::Expr limit = iif(kl_limiet == 0, ctx.sysvar.krediet, kl_limiet);
    // Reaching the limit is enough: 5000 open against a limit of 5000 counts. The first test keeps
    // out a customer with nothing open or a credit, who would otherwise match when the limit is 0.
    return totalOpen() > 0 && totalOpen() >= limit;
}

db::Query creditLimitList(const Context& ctx, CreditSelection selection)
{
    db::Query customers(klpx::table);
    // The first selection lists all customers with an own limit, whether they have reached it or
    // not.
    customers.where(selection == CreditSelection::WithOwnLimit ? kl_limiet != 0 : overLimit(ctx));
    return customers.orderBy({kl_nam, kl_cod});
}

std::vector<BlockedCustomer> blockCustomersOverLimit(Context& ctx)
{
    const db::Expr open = totalOpen();
    db::Query candidates(klpx::table);
    // Customers already blocked are neither written again nor returned, so the result holds only
    // those blocked by this call.
    candidates.where(!kl_geblok && overLimit(ctx)).select({kl_cod, kl_nam, kl_limiet, open}).orderBy({kl_cod});
    std::vector<BlockedCustomer> blocked;
    ctx.db.each(candidates, [&](const db::Record& customer) {
        blocked.push_back({customer[kl_cod], customer[kl_nam], customer[kl_limiet], customer.value(open).number()});
    });
    // The list is complete before the first write, so setting the flag cannot affect the selection
    // that is being read.
    for (size_t from = 0; from < blocked.size(); from += writeBatch) {
        ctx.db.transaction([&] {
            for (size_t each = from; each < std::min(blocked.size(), from + writeBatch); ++each)
                ctx.db.updateLater(klpx::table, kl_cod == blocked[each].klant, {db::assign(kl_geblok, true)});
        });
    }
    return blocked;
}

} // namespace orbelin
