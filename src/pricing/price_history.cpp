/*
 * Keeps one row per customer and article with the latest price, the two before it and the latest
 * quote. Both update functions first turn the price into the standard currency and stop when that
 * gives nothing. They then hand `record` two callbacks, one that fills a first row and one that
 * changes the stored row, and `record` picks between them under a lock. Prices move down a place
 * when a new one arrives, while a quote is simply replaced.
 */
#include "pricing/price_history.h"

#include "core/currency.h"
#include "core/global_settings.h"
#include "core/keyed_rows.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "pricing/list_price.h"
#include "schema/f_oprpx.h"

namespace orbelin {

using namespace f_oprpx;

namespace {

db::Key keyOf(const RecordedPrice& line)
{
    return fittedKey(tag::code, {line.customer, line.article.group, line.article.code});
}

/// Nothing when the price is not to be recorded.
std::optional<Decimal> standardPrice(Context& ctx, const RecordedPrice& line)
{
    if (!ctx.ms.ms_zelfdeprijs || line.article.code.trimmed().isEmpty())
        return std::nullopt;
    return PrMunt(ctx, {}, line.currency, line.price, Conversion::ToStandard);
}

/// Stores the row that `start` fills when the customer has none for the article, else what `change` makes of his.
void record(Context& ctx, const RecordedPrice& line, const std::function<void(db::Row&)>& start,
            const std::function<void(db::Row&)>& change)
{
    ctx.db.transaction([&] {
        // A second round finds the row that a colleague added at the same moment.
        for (;;) {
            // The row is locked before `change` reads it, because the shift of the history builds
            // on the values that are stored at that moment.
            if (std::optional<db::Row> stored = ctx.db.findForUpdate(tag::code, keyOf(line))) {
                change(*stored);
                ctx.db.save(*stored);
                return;
            }
            db::Row first = rowWithKey(tag::code, keyOf(line));
            // Set before `start` runs, so both callers get a first row with the currency of the
            // line and today in `op_datvk`.
            first.set(op_munt, line.currency).set(op_datvk, ctx.clock.today());
            start(first);
            // A refused insert means that the key has come into existence since the search; the
            // next round then applies `change` to that row in place of `start`.
            if (ctx.db.insertIfAbsent(first))
                return;
        }
    });
}

template <class T>
void pushDown(db::Row& row, const db::Field<T>& last, const db::Field<T>& second, const db::Field<T>& third, T value)
{
    // The oldest place must be filled first, since each step reads a field that the next one
    // overwrites. With 10, 9 and 8 stored, pushing 12 leaves 12, 10 and 9, and the 8 is dropped.
    row.set(third, row[second]).set(second, row[last]).set(last, value);
}

void pushPrice(Context& ctx, db::Row& row, const RecordedPrice& line, const Decimal& standard, QDate day)
{
    Decimal price = line.price;
    QString currency = line.currency;
    if (line.keepCurrency && currency == ctx.ms.ms_munt) {
        // Goes from the standard price to the currency of the row, which has to be read before the
        // pushes below shift `op_munt`. Without a rate the price stays in the standard currency
        // and is stored with that currency.
        if (const std::optional<Decimal> converted = PrMunt(ctx, {}, row[op_munt], standard)) {
            price = *converted;
            currency = row[op_munt];
        }
    }
    // These four lists move together, so that the same place in each describes one price: standard
    // amount, amount in its own currency, that currency and the day.
    pushDown(row, op_prijs, op_prijs2, op_prijs3, standard);
    pushDown(row, op_prijsvv, op_prijs2vv, op_prijs3vv, price);
    pushDown(row, op_munt, op_munt2, op_munt3, currency);
    pushDown(row, op_dat, op_dat2, op_dat3, day);
}

void setQuote(db::Row& row, const RecordedPrice& line, const Decimal& standard, QDate day)
{
    // A quote has one place and no history, and it leaves the `op_prijs` fields as they are.
    row.set(op_prijs_offerte, standard).set(op_dat_offerte, day).set(op_aant_offerte, line.quantity);
}

} // namespace

void UpdKlLtPrijs(Context& ctx, const RecordedPrice& line)
{
    const std::optional<Decimal> standard = standardPrice(ctx, line);
    if (!standard)
        return;
    const QDate today = ctx.clock.today();
    const QDate day = line.date.isValid() ? line.date : today;

    const auto start = [&](db::Row& row) {
        if (line.quote)
            setQuote(row, line, *standard, today);
        else
            row.set(op_prijs, *standard).set(op_prijsvv, line.price).set(op_aant, line.quantity).set(op_dat, today);
        row.set(op_offerte, line.quote).set(op_promotie, line.promotion);
    };
    const auto change = [&](db::Row& row) {
        // An equal day passes, so a second line of the same day still pushes the first one down.
        if (day < row[line.quote ? op_dat_offerte : op_dat])
            return;
        if (line.quote) {
            setQuote(row, line, *standard, day);
        } else {
            pushPrice(ctx, row, line, *standard, day);
            pushDown(row, op_aant, op_aant2, op_aant3, line.quantity);
            row.set(op_offerte, false);
        }
        row.set(op_datvk, day).set(op_promotie, line.promotion);
    };
    record(ctx, line, start, change);
}

void UpdKlPrijs(Context& ctx, const RecordedPrice& change)
{
    const std::optional<Decimal> standard = standardPrice(ctx, change);
    if (!standard)
        return;
    const QDate today = ctx.clock.today();

    const ListPrice current =
        KlPrijsArt(ctx, {.customer = change.customer, .article = change.article, .currency = change.currency});
    // A price that the customer gets already must not shift the history. This refreshes `op_datvk`
    // on a record if there is one, and creates none if there is not.
    if (current.price == change.price) {
        ctx.db.update(table, tag::code.matches(keyOf(change)), {assign(op_datvk, today)});
        return;
    }
    record(
        ctx, change,
        [&](db::Row& row) { row.set(op_prijs, *standard).set(op_prijsvv, change.price).set(op_dat, today); },
        [&](db::Row& row) {
            pushPrice(ctx, row, change, *standard, today);
            row.set(op_datvk, change.date.isValid() ? change.date : today);
        });
}

void forgetRecordedPrice(Context& ctx, const db::Row& record)
{
    ctx.db.remove(record);
}

} // namespace orbelin
