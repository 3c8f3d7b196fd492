/*
 * Supplies the queries, column lists and converters that turn stored rows into the terms on which
 * the price rules work. A caller selects the columns of a kind of fact and passes each record to
 * the matching read function, so a field that a reader uses must also be in its column list.
 * Suppliers are spread over several records of one article: `readArticle` starts the terms and
 * `addSupplier` is then called per record. The price category found for the customer picks the
 * numbered fields of groups and promotions. `inCurrency` comes last, on the outcome of the rules.
 */
#include "pricing/price_reading.h"

#include "core/global_settings.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "pricing/price_category.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/f_klprz.h"
#include "schema/f_larpx.h"
#include "schema/klpx.h"
#include "schema/tmpkor.h"
#include "schema/tmpkordt.h"

namespace orbelin::price_reading {

using namespace f_arpx;
using namespace f_grpx;
using namespace f_klprz;
using namespace f_larpx;
using namespace tmpkor;
using namespace tmpkordt;

namespace {

// The schema lists numbered fields as pointers; the columns come out in the same order.
Columns numbered(const auto& fields)
{
    Columns columns;
    for (const db::AnyField* field : fields)
        columns.emplace_back(*field);
    return columns;
}

} // namespace

Columns joined(std::initializer_list<Columns> lists)
{
    Columns all;
    for (const Columns& list : lists)
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

const Columns& customerColumns()
{
    static const Columns columns{klpx::kl_prijsgroep, klpx::kl_bruto_prijs};
    return columns;
}

CustomerTerms readCustomer(const Context& ctx, const QString& customer, const db::Record& record)
{
    // An empty customer lands here too and gets the default category. The record is not touched on
    // this path, so it may be one in which the join found no customer.
    if (!isCustomerCode(customer))
        return {.category = categoryIndex(ctx, customer)};
    return {.category = categoryIndex(ctx, record[klpx::kl_prijsgroep]), .paysGross = record[klpx::kl_bruto_prijs]};
}

CustomerTerms loadCustomer(Context& ctx, const QString& customer)
{
    const auto found = ctx.db.records(db::Query(klpx::tag::code, {customer}).select(customerColumns()));
    if (found.empty())
        return {.category = categoryIndex(ctx, customer)};
    return readCustomer(ctx, customer, found.front());
}

db::Query articlesWithSuppliers()
{
    static const db::Query query = db::Query(f_arpx::table)
                                       .leftJoin(f_grpx::table, gr_cod == ar_grc)
                                       .leftJoin(f_larpx::table, lar_grc == ar_grc && lar_cod == ar_cod && lar_gem);
    return query;
}

const Columns& articleColumns()
{
    static const Columns columns =
        joined({{ar_berek, ar_vkp, ar_verp, lar_gem, lar_btp, lar_kor}, numbered(ar_hoev_n), numbered(ar_kor_n)});
    return columns;
}

ArticleTerms readArticle(const db::Record& record)
{
    // `suppliers` stays empty here, because one record holds no more than one of them.
    return {.exists = true,
            .fromGross = record[ar_berek] == 1,
            .grossPrice = record[ar_vkp],
            .zones = readZones(record, ar_hoev_n, ar_kor_n),
            .packing = record[ar_verp]};
}

void addSupplier(ArticleTerms& article, const db::Record& record)
{
    // Under the join above, a matched supplier has `lar_gem` set, so this turns away the record of
    // an article for which no supplier matched.
    if (record[lar_gem])
        article.suppliers.add(record[lar_btp], record[lar_kor]);
}

const Columns& groupColumns()
{
    static const Columns columns = joined(
        {numbered(gr_kor_n), numbered(gr_verh_n), numbered(gr_groep_n), numbered(gr_arhoev_n), numbered(gr_arkor_n)});
    return columns;
}

GroupTerms readGroup(const db::Record& record, int category)
{
    // `category` is an index from 0 to 8, as `categoryIndex` returns it, so category "3" reads the
    // third field of each list. The zones are the same for all categories; `zonesHold` tells
    // whether they count for this one.
    return {.discount = record[*gr_kor_n[category]],
            .markup = record[*gr_verh_n[category]],
            .zonesHold = record[*gr_groep_n[category]],
            .zones = readZones(record, gr_arhoev_n, gr_arkor_n)};
}

db::Query customerRules(const db::Expr& which)
{
    static const Columns columns{kp_code, kp_vangrc, kp_vanart, kp_totart, kp_kort, kp_verh, kp_prijs, kp_info};
    return db::Query(f_klprz::table).where(which).select(columns);
}

bool isFixedPrice(const db::Record& rule)
{
    // Rules of both kinds share the table, so test this before choosing between `readFixedPrice`
    // and `readRange`.
    return rule[kp_code] == u"K";
}

FixedPrice readFixedPrice(const db::Record& rule)
{
    return {rule[kp_prijs], rule[kp_info]};
}

RangeRule readRange(const db::Record& rule)
{
    // Filled by position, in the order of the fields of `RangeRule`. Discount and markup have the
    // same type there, so swapping them would still compile.
    return {rule[kp_vanart], rule[kp_totart], rule[kp_kort], rule[kp_verh]};
}

namespace {

const Columns& promotionColumns()
{
    static const Columns columns = joined({{td_code, td_grc, td_art, tk_prijzen, td_kor, td_prijs},
                                           numbered(td_hoev_n),
                                           numbered(td_kor_n),
                                           numbered(td_prijs_n)});
    return columns;
}

db::Query promotionsOnTheDay(const Context& ctx, const PriceRequest& request)
{
    const QDate day = request.date.isValid() ? request.date : ctx.clock.today();
    return db::Query(tmpkordt::table)
        .join(tmpkor::table, tk_code == td_code)
        .where(tk_datvan <= day && tk_dattot >= day);
}

} // namespace

db::Query promotions(const Context& ctx, const PriceRequest& request, int category)
{
    return promotionsOnTheDay(ctx, request).where(*tk_groep_n[category]).select(promotionColumns());
}

db::Query promotionsOfEveryCategory(const Context& ctx, const PriceRequest& request)
{
    // The category flags are added to the usual columns because `holdsFor` reads them from the
    // record afterwards.
    static const Columns columns = joined({promotionColumns(), numbered(tk_groep_n)});
    return promotionsOnTheDay(ctx, request).select(columns);
}

bool holdsFor(const db::Record& promotion, int category)
{
    return promotion[*tk_groep_n[category]];
}

PromotionTerms readPromotion(const db::Record& record)
{
    // One flag decides for both the zones and the base value, so that a promotion never mixes
    // prices with discounts.
    const bool prices = record[tk_prijzen];
    return {.code = record[td_code],
            .prices = prices,
            .zones = readZones(record, td_hoev_n, prices ? td_prijs_n : td_kor_n),
            .base = record[prices ? td_prijs : td_kor]};
}

SellingPrice inCurrency(const Context& ctx, SellingPrice price, const std::optional<ExchangeRate>& rate)
{
    // The rules give an unrounded standard price, so rounding waits until after the conversion.
    // Without a rate the price becomes 0 and `noRate` tells that apart from a real price of 0.
    price.price = rate ? rate->fromStandard(price.price).rounded(ctx.ms.ms_rndvkp) : 0;
    price.noRate = !rate;
    return price;
}

} // namespace orbelin::price_reading
