/*
 * Prices a whole selection of articles for one customer and one day without a query per article.
 * The customer, the group terms, the fixed prices, the ranges and the promotions are read first
 * into maps by group and article code. One ordered stream of articles joined with their supplier
 * rows is then folded, row by row, into one set of terms per article. Those terms meet the stored
 * facts in applyPriceRules(), and the price goes in the requested currency to the visitor. The
 * folding relies on the order of the stream: the rows of one article must follow each other.
 */
#include "pricing/catalogue_prices.h"

#include "core/global_settings.h"
#include "platform/db/database.h"
#include "pricing/price_category.h"
#include "pricing/price_reading.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/f_klprz.h"
#include "schema/tmpkordt.h"

#include <unordered_map>

namespace orbelin {

using namespace price_reading;
using f_arpx::ar_cod;
using f_arpx::ar_grc;

namespace {

template <class T>
using ByCode = std::unordered_map<QString, T>;

// Null when the code has no entry. The pointer leads into the map itself, so it holds only as long
// as the map and that entry do.
template <class T>
const T* entry(const ByCode<T>& entries, const QString& code)
{
    const auto found = entries.find(code);
    return found == entries.end() ? nullptr : &found->second;
}

/// Everything but the articles themselves, read once for one customer and one day.
class CatalogueFacts {
public:
    CatalogueFacts(Context& ctx, const PriceRequest& request);

    PriceFacts facts(const QString& groupCode, const QString& code, const ArticleTerms& article)
    {
        // Indexing adds an empty group for a code that has none yet, so such an article is priced
        // with default terms and without rules. This is also why the method cannot be const.
        const Group& group = m_groups[groupCode];
        return {.articleCode = code,
                .customer = m_customer,
                .article = article,
                .group = group.terms,
                .fixedPrice = entry(group.fixedPrices, code),
                .ranges = group.ranges,
                .promotion = entry(group.promotions, code)};
    }

private:
    struct Group {
        GroupTerms terms;
        std::vector<RangeRule> ranges;
        ByCode<FixedPrice> fixedPrices;
        ByCode<PromotionTerms> promotions;
    };

    // Filled before the constructor's body runs, which needs the customer's category to read the
    // group terms and the promotions.
    CustomerTerms m_customer;
    ByCode<Group> m_groups;
};

CatalogueFacts::CatalogueFacts(Context& ctx, const PriceRequest& request)
    : m_customer(loadCustomer(ctx, request.customer))
{
    using namespace f_klprz;
    ctx.db.each(db::Query(f_grpx::table).select(joined({{f_grpx::gr_cod}, groupColumns()})),
                [&](const db::Record& group) {
                    m_groups[group[f_grpx::gr_cod]].terms = readGroup(group, m_customer.category);
                });

    // Of two fixed prices or promotions for one article, the first stored stays.
    if (isCustomerCode(request.customer)) {
        ctx.db.each(customerRules(kp_klt == request.customer && isIn(kp_code, {"K", "S"})),
                    [&](const db::Record& rule) {
                        Group& group = m_groups[rule[kp_vangrc]];
                        // A rule that is no fixed price becomes a range of its group, kept in the
                        // order in which it was read.
                        if (isFixedPrice(rule))
                            group.fixedPrices.try_emplace(rule[kp_vanart], readFixedPrice(rule));
                        else
                            group.ranges.push_back(readRange(rule));
                    });
    }
    if (!request.noPromotions) {
        ctx.db.each(promotions(ctx, request, m_customer.category), [&](const db::Record& row) {
            m_groups[row[tmpkordt::td_grc]].promotions.try_emplace(row[tmpkordt::td_art], readPromotion(row));
        });
    }
}

/// The article's key ends the order, which keeps the supplier rows of an article together.
db::Query articleQuery(const CatalogueSelection& selection)
{
    db::Order order = selection.order;
    order.insert(order.end(), {ar_grc, ar_cod});
    return articlesWithSuppliers()
        .where(selection.where)
        .orderTotallyBy(std::move(order))
        .select(joined({{ar_grc, ar_cod}, articleColumns(), selection.columns}));
}

} // namespace

void priceCatalogue(Context& ctx, const PriceRequest& request, const CatalogueSelection& selection,
                    const PricedArticleVisitor& visit)
{
    CatalogueFacts catalogue(ctx, request);
    const std::optional<ExchangeRate> rate = ExchangeRate::find(ctx, request.date, request.currency);

    db::Stream stream = ctx.db.stream(articleQuery(selection));
    for (const db::Record* next = stream.next(); next;) {
        // A copy, because the inner loop moves the stream on while the group, the code and the
        // visitor still need the first row.
        const db::Record record = *next;
        const QString& group = record[ar_grc];
        const QString& code = record[ar_cod];
        ArticleTerms article = readArticle(record);
        // Starts at the row just copied, so the first supplier is added here too, and stops at the
        // first row of the next article. With rows A, A, B the first turn adds two suppliers and
        // leaves `next` at B, which is why the outer loop does not advance by itself.
        for (; next && (*next)[ar_cod] == code && (*next)[ar_grc] == group; next = stream.next())
            addSupplier(article, *next);

        SellingPrice price = applyPriceRules(catalogue.facts(group, code, article), request.quantity, ctx.ms.ms_rndakp);
        if (!visit(record, inCurrency(ctx, std::move(price), rate)))
            return;
    }
}

} // namespace orbelin
