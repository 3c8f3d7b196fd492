/*
 * Keeps a short history of sales per customer and article, in one row with three slots. A sale is
 * first converted to the standard currency and may then be dropped as nothing new. Otherwise a
 * transaction either shifts the slots of the existing row or inserts a first row. Prices are kept
 * twice, in the standard currency and in the currency of the document.
 */
#include "pricing/last_sales.h"

#include "core/currency.h"
#include "core/global_settings.h"
#include "core/keyed_rows.h"
#include "core/sysvar.h"
#include "platform/values/clock.h"
#include "pricing/list_price.h"
#include "schema/lppx.h"

namespace orbelin {

using namespace lppx;

namespace {

constexpr int priceDecimals = 4;

bool isStandardCurrency(const Context& ctx, const QString& currency)
{
    return currency.trimmed().isEmpty() || currency.trimmed() == ctx.ms.ms_munt.trimmed();
}

/// Whether the customer would get this price and discount without the sale being noted.
bool isWhatHeGetsAnyway(Context& ctx, const LastSale& sale, QDate day)
{
    const ListPrice current =
        KlPrijsArt(ctx, {.customer = sale.customer, .article = sale.article, .currency = sale.currency});
    // Both must be equal. The same price with another discount still counts as a sale worth
    // recording.
    return sale.price == current.price && sale.discount == KlKortArt(ctx, sale.customer, sale.article, day);
}

template <class T>
void pushDown(db::Row& row, const db::Field<T>& first, const db::Field<T>& second, const db::Field<T>& third, T value)
{
    // The oldest slot is filled first, as each step overwrites a value that the step before has
    // copied. With 10, 9, 8 in the slots, a new 11 gives 11, 10, 9 and the 8 drops out.
    row.set(third, row[second]).set(second, row[first]).set(first, value);
}

/// The price and currency of slot 1: those of the sale, or with `keepCurrency` the currency that slot 1 has.
std::pair<Decimal, QString> documentPrice(Context& ctx, const db::Row& row, const LastSale& sale,
                                          const Decimal& standard)
{
    const QString held = row[lp_munt1];
    // Applies only when the sale is in the standard currency and slot 1 is in another one. If that
    // currency has no rate, the sale's own price and currency are used after all.
    if (sale.keepCurrency && isStandardCurrency(ctx, sale.currency) && !isStandardCurrency(ctx, held)) {
        if (const std::optional<Decimal> converted = PrMunt(ctx, {}, held, standard))
            return {*converted, held};
    }
    return {sale.price, sale.currency.trimmed()};
}

} // namespace

void UpdLtPrijs(Context& ctx, const LastSale& sale)
{
    if (sale.article.code.trimmed().isEmpty())
        return;
    const QDate today = ctx.clock.today();
    const QDate day = sale.date.isValid() ? sale.date : today;

    Decimal standard = sale.price;
    if (!isStandardCurrency(ctx, sale.currency)) {
        const std::optional<Decimal> converted = PrMunt(ctx, {}, sale.currency, sale.price, Conversion::ToStandard);
        if (!converted)
            return;
        standard = *converted;
    }
    // Rounded after any conversion, so that the standard price has at most four decimals whichever
    // way it was obtained.
    standard = standard.rounded(priceDecimals);
    if (!ctx.sysvar.laatsteprijs && isWhatHeGetsAnyway(ctx, sale, day))
        return;

    // The row belongs to this customer and article whatever the currency, so sales in different
    // currencies share the three slots.
    const db::Key key = fittedKey(tag::code, {sale.customer, sale.article.group, sale.article.code});
    ctx.db.transaction([&] {
        // A second round finds the row that a colleague added at the same moment.
        for (;;) {
            if (std::optional<db::Row> row = ctx.db.findForUpdate(tag::code, key)) {
                // Must come before the slots are shifted, because it reads the currency of the
                // previous sale from slot 1.
                const auto [price, currency] = documentPrice(ctx, *row, sale, standard);
                pushDown(*row, lp_prijs1, lp_prijs2, lp_prijs3, standard);
                pushDown(*row, lp_prijsvv1, lp_prijsvv2, lp_prijsvv3, price);
                pushDown(*row, lp_aant1, lp_aant2, lp_aant3, sale.quantity);
                pushDown(*row, lp_kort1, lp_kort2, lp_kort3, sale.discount);
                pushDown(*row, lp_dat1, lp_dat2, lp_dat3, today);
                pushDown(*row, lp_munt1, lp_munt2, lp_munt3, currency);
                // `lp_datvk` takes the day of the sale, while the slots take the day of recording.
                // The two differ when a sale is entered with an earlier date.
                ctx.db.save(row->set(lp_datvk, day));
                return;
            }
            db::Row first = rowWithKey(tag::code, key);
            first.set(lp_prijs1, standard)
                .set(lp_prijsvv1, sale.price)
                .set(lp_aant1, sale.quantity)
                .set(lp_kort1, sale.discount)
                .set(lp_dat1, today)
                .set(lp_munt1, sale.currency.trimmed())
                .set(lp_datvk, day);
            // When the row turns out to exist already, nothing is inserted and the loop goes round
            // to shift its slots instead.
            if (ctx.db.insertIfAbsent(first))
                return;
        }
    });
}

} // namespace orbelin
