/*
 * Changes customers' recorded prices by an amount or a percentage, in one of two ways.
 * `updateRecords` starts from the prices on record, `createPrices` from what `KlPrijsArt` gives
 * for each chosen customer and article today. Both end in `record`, which works out the new price
 * and hands it to `UpdKlPrijs`. That function joins the transaction opened here, so the extent of
 * that transaction decides what is kept when a run breaks off.
 */
#include "pricing/price_record_update.h"

#include "core/amounts.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "pricing/list_price.h"
#include "pricing/price_history.h"
#include "schema/f_arpx.h"
#include "schema/f_oprpx.h"
#include "schema/klpx.h"

namespace orbelin {

namespace {

/// A price set for the customer in the standard currency, which the record keeps in its own currency.
void record(Context& ctx, const PriceRecordUpdate& update, const QString& customer, const ArticleKey& article,
            const Decimal& old)
{
    // The old price must be in the standard currency, since the result is passed on as `ms_munt`.
    // Together with `keepCurrency` this makes an existing row convert the new price to the
    // currency it already has; a first row starts in `ms_munt`.
    UpdKlPrijs(ctx, {.customer = customer,
                     .article = article,
                     .price = raisedPrice(update, old),
                     .currency = ctx.ms.ms_munt,
                     .date = ctx.clock.today(),
                     .keepCurrency = true});
}

bool narrowsToArticle(const PriceRecordUpdate& update)
{
    // An article code given without a group is ignored, so such a selection covers all groups.
    return !update.group.trimmed().isEmpty() && !update.article.trimmed().isEmpty();
}

PriceRecordReport updateRecords(Context& ctx, const PriceRecordUpdate& update)
{
    using namespace f_oprpx;
    db::Expr chosen = op_prijs != Decimal(0);
    if (!update.customer.trimmed().isEmpty())
        chosen = chosen && op_klt == update.customer;
    if (!update.group.trimmed().isEmpty())
        chosen = chosen && op_grc == update.group.trimmed();
    if (narrowsToArticle(update))
        chosen = chosen && op_art == update.article.trimmed();
    return ctx.db.transaction([&] {
        PriceRecordReport report;
        // Read first: each price recorded changes the rows that are read.
        const std::vector<db::Record> records =
            ctx.db.records(db::Query(table).where(chosen).select({op_klt, op_grc, op_art, op_prijs}));
        for (const db::Record& found : records) {
            record(ctx, update, found[op_klt], {found[op_grc], found[op_art]}, found[op_prijs]);
            ++report.prices;
        }
        return report;
    });
}

db::Query chosenArticles(const PriceRecordUpdate& update)
{
    using namespace f_arpx;
    // The number of key parts sets the width of the selection: none takes all articles, the group
    // alone takes that group, and group with code takes one article.
    db::Query articles(tag::arcod);
    if (narrowsToArticle(update))
        articles = db::Query(tag::arcod, {update.group.trimmed(), update.article.trimmed()});
    else if (!update.group.trimmed().isEmpty())
        articles = db::Query(tag::arcod, {update.group.trimmed()});
    return articles.select({ar_grc, ar_cod});
}

/// The user's window stays alive during the run, so the prices of a customer are worked out first, with the progress,
/// and written after, in one transaction that no other work of the user can join.
PriceRecordReport createPrices(Context& ctx, const PriceRecordUpdate& update)
{
    db::Query customers(klpx::tag::code);
    if (!update.customer.trimmed().isEmpty())
        customers = db::Query(klpx::tag::code, {update.customer});
    customers.select({klpx::kl_cod});
    const db::Query articles = chosenArticles(update);
    // The progress takes one step per pair: 40 customers and 250 articles make 10000 steps.
    const qint64 pairs = ctx.db.count(customers) * ctx.db.count(articles);

    PriceRecordReport report;
    Progress progress(ctx.prompt, "Aanmaken klantprijzen", pairs);
    db::Stream stream = ctx.db.stream(customers);
    std::vector<std::pair<ArticleKey, Decimal>> current;
    while (const db::Record* found = stream.next()) {
        const QString customer = (*found)[klpx::kl_cod];
        // The list is reused, so without this the prices of the previous customer would be written
        // again under this one.
        current.clear();
        db::Stream ofCustomer = ctx.db.stream(articles);
        while (const db::Record* article = ofCustomer.next()) {
            ArticleKey key{(*article)[f_arpx::ar_grc], (*article)[f_arpx::ar_cod]};
            // The price is asked for in the standard currency, as `record` needs it.
            const ListPrice now = KlPrijsArt(
                ctx, {.customer = customer, .article = key, .currency = ctx.ms.ms_munt, .date = ctx.clock.today()});
            current.emplace_back(std::move(key), now.price);
            // Returning here skips the write below, so the prices gathered for this customer are
            // dropped. The report keeps the counts of the customers before him, which are already
            // stored.
            if (!progress.step(customer)) {
                report.outcome = PriceRecordReport::Outcome::Stopped;
                return report;
            }
        }
        ctx.db.transaction([&] {
            for (const auto& [key, old] : current)
                record(ctx, update, customer, key, old);
        });
        // Counts what was handed on, including prices that `UpdKlPrijs` found equal to the current
        // one and did not add to the history.
        report.prices += std::ssize(current);
        ++report.customers;
    }
    return report;
}

} // namespace

Decimal raisedPrice(const PriceRecordUpdate& update, const Decimal& old)
{
    // With an old price of 20, an amount of 1.50 gives 21.50 whatever the percentage is; with
    // amount 0 and percentage 5 it becomes 21. A negative amount lowers the price.
    if (update.amount != Decimal(0))
        return old + update.amount;
    return PlusPercent(old, update.percentage);
}

PriceRecordReport updateCustomerPrices(Context& ctx, const PriceRecordUpdate& update)
{
    // With the setting off `UpdKlPrijs` records nothing, so this spares a long run that would
    // still report prices.
    if (!ctx.ms.ms_zelfdeprijs)
        return {.outcome = PriceRecordReport::Outcome::SettingOff};
    return update.create ? createPrices(ctx, update) : updateRecords(ctx, update);
}

} // namespace orbelin
