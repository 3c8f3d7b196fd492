/*
 * Finds a customer's price by trying the sources in order of priority, and his discount in a
 * similar way. Throughout, 0 means that a source has nothing to offer, and the next one is tried.
 * The price found then passes through VAT, levies and currency in a fixed order before it is
 * rounded. The promotion price and the discount can also be asked for on their own, and all these
 * share the rule that an invalid date means today.
 */
#include "pricing/list_price.h"

#include "core/amounts.h"
#include "core/currency.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "core/vat.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "pricing/levies.h"
#include "pricing/price_category.h"
#include "schema/artikel_promoties_detail.h"
#include "schema/artikel_promoties_header.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/f_klkor.h"
#include "schema/f_oprpx.h"

namespace orbelin {

using namespace f_arpx;

namespace {

QDate orToday(const Context& ctx, QDate date)
{
    return date.isValid() ? date : ctx.clock.today();
}

int categoryOf(Context& ctx, const QString& customer)
{
    // A customer code is first turned into its price group; anything else is taken to be a
    // category already.
    return categoryIndex(ctx, isCustomerCode(customer) ? GetKlantPrijsgroep(ctx, customer) : customer);
}

/// The customer's special price or discount while it holds; else 0.
Decimal special(Context& ctx, const QString& customer, const ArticleKey& article, QDate date,
                const db::NumberField& field)
{
    using f_oprpx::op_einddatum;
    // A price category has no special prices of its own, and without an article code there is no
    // row to look for, so the query is skipped.
    if (!isCustomerCode(customer) || article.code.isEmpty())
        return 0;
    // A special without an end date keeps holding, and the end date itself still counts: one that
    // ends on the 15th holds on the 15th.
    return ctx.db
        .value(db::Query(f_oprpx::tag::code, {customer, article.group, article.code})
                   .where(isEmpty(op_einddatum) || op_einddatum >= orToday(ctx, date))
                   .select({field}))
        .number();
}

/// The discount that the matrix of `sysvar.kortmatrix` gives. The ordinary discounts are the only matrix there is.
Decimal klkortmatrix(Context& ctx, const ListPriceRequest& request)
{
    return KlKortArt(ctx, request.customer, request.article, request.date);
}

ListPrice storedPrice(Context& ctx, const ListPriceRequest& request, const db::Row& article)
{
    // A special or promotion price returns at once, so no discount is looked up for it even when
    // the request asks for one.
    if (const Decimal own = special(ctx, request.customer, request.article, request.date, f_oprpx::op_prijs); own != 0)
        return {.price = own, .kind = ListPriceKind::Special};
    if (const Decimal promoted = ArtikelPrijsPromotie(ctx, request.article, request.date); promoted != 0)
        return {.price = promoted, .kind = ListPriceKind::Promotion};

    const int category = categoryOf(ctx, request.customer);
    // A fixed price for the category goes before the ordinary selling price, and 0 means that none
    // is fixed.
    const Decimal& fixed = article[*ar_avkp_n[category]];
    ListPrice result{.price = fixed.isZero() ? article[*ar_vkp_n[category]] : fixed};
    if (request.withDiscount) {
        result.discount = ctx.sysvar.kortmatrix ? klkortmatrix(ctx, request)
                                                : KlKortArt(ctx, request.customer, request.article, request.date);
    }
    return result;
}

} // namespace

ListPrice KlPrijsArt(Context& ctx, const ListPriceRequest& request)
{
    const std::optional<db::Row> article =
        ctx.db.find(f_arpx::tag::arcod, {request.article.group, request.article.code});
    if (!article)
        return {};

    ListPrice result = storedPrice(ctx, request, *article);
    const Decimal vat = vatRate(ctx, (*article)[ar_btw]);
    // With this setting the price found is taken to include VAT, which is removed first so that
    // the steps below start from a net price. At 21%, 121 becomes 100.
    if (ctx.ms.ms_princl)
        result.price /= 1 + vat / 100;
    // Levies are added before VAT, so VAT is charged on them too. With 2 of levies, the 100
    // becomes 102, and at 21% that gives 123.42.
    if (request.withLevies)
        result.price += Get_tot_bijdrage(ctx, request.article).rounded(2);
    if (request.withVat)
        result.price = PlusPercent(result.price, vat);
    // Conversion comes last because the amounts above are in the standard currency. Rounding
    // follows it, so the setting applies to the final price.
    result.price = PrMunt(ctx, request.date, request.currency, result.price).value_or(0).rounded(ctx.ms.ms_prtdec);
    return result;
}

Decimal KlKortArt(Context& ctx, const QString& customer, const ArticleKey& article, QDate date)
{
    if (const Decimal own = special(ctx, customer, article, date, f_oprpx::op_kort); own != 0)
        return own;
    if (const auto agreed = ctx.db.find(f_klkor::tag::groep, {customer, article.group})) {
        // The agreement with the customer holds two discounts for the group, and a flag on the
        // article picks one. If the one picked is 0, the group's discount for the category below
        // is used.
        const bool second = ctx.db.lookup(f_arpx::tag::arcod, {article.group, article.code}, ar_groepskorting2);
        if (const Decimal discount = (*agreed)[second ? f_klkor::kk_kort2 : f_klkor::kk_kort]; discount != 0)
            return discount;
    }
    return ctx.db.lookup(f_grpx::tag::grcod, {article.group}, *f_grpx::gr_kor_n[categoryOf(ctx, customer)]);
}

Decimal ArtikelPrijsPromotie(Context& ctx, const ArticleKey& article, QDate date)
{
    namespace detail = artikel_promoties_detail;
    namespace header = artikel_promoties_header;
    // Switched-off promotions are answered here, without a query.
    if (!ctx.sysvar.prijs_promoties)
        return 0;
    const QDate day = orToday(ctx, date);
    // The article row holds the price and the header its period, so the two are joined. Both the
    // first and the last day count.
    return ctx.db
        .value(db::Query(detail::tag::artikel, {article.group, article.code})
                   .join(header::table, header::ap_code == detail::apd_code)
                   .where(header::ap_van <= day && header::ap_tot >= day)
                   .select({detail::apd_vkp}))
        .number();
}

} // namespace orbelin
