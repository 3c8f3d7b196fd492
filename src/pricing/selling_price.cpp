#include "pricing/selling_price.h"

#include "core/global_settings.h"
#include "platform/db/database.h"
#include "pricing/price_category.h"
#include "pricing/price_reading.h"
#include "schema/f_arpx.h"
#include "schema/f_klprz.h"
#include "schema/klpx.h"
#include "schema/tmpkordt.h"

namespace orbelin {

using namespace price_reading;

namespace {

/// The facts of one line. Most lines take one statement, which also tells whether there is anything more to read.
class LineFacts {
public:
    LineFacts(Context& ctx, const PriceRequest& request) : m_request(request)
    {
        loadArticleAndCustomer(ctx);
        if (m_mayHaveRules && isCustomerCode(request.customer))
            loadRules(ctx);
        if (m_mayHavePromotion && !request.noPromotions)
            loadPromotion(ctx);
    }

    PriceFacts facts() const
    {
        return {.articleCode = m_request.article.code,
                .customer = m_customer,
                .article = m_article,
                .group = m_group,
                .fixedPrice = m_fixedPrice ? &*m_fixedPrice : nullptr,
                .ranges = m_ranges,
                .promotion = m_promotion ? &*m_promotion : nullptr};
    }

private:
    void loadArticleAndCustomer(Context& ctx);
    void loadRules(Context& ctx);
    void loadPromotion(Context& ctx);

    const PriceRequest& m_request;
    CustomerTerms m_customer;
    ArticleTerms m_article;
    GroupTerms m_group;
    std::optional<FixedPrice> m_fixedPrice;
    std::vector<RangeRule> m_ranges;
    std::optional<PromotionTerms> m_promotion;
    bool m_mayHaveRules = true;
    bool m_mayHavePromotion = false;
};

void LineFacts::loadArticleAndCustomer(Context& ctx)
{
    using namespace f_arpx;
    using namespace f_klprz;
    static const db::Expr promoted =
        exists(db::Query(tmpkordt::table).where(tmpkordt::td_grc == ar_grc && tmpkordt::td_art == ar_cod));
    static const Columns columns = joined({articleColumns(), customerColumns(), groupColumns(), {promoted}});
    const db::Expr ruled =
        exists(db::Query(f_klprz::table)
                   .where(isIn(kp_code, {"K", "S"}) && kp_klt == m_request.customer && kp_vangrc == ar_grc));

    const std::vector<db::Record> records =
        ctx.db.records(articlesWithSuppliers()
                           .leftJoin(klpx::table, klpx::kl_cod == m_request.customer)
                           .where(ar_grc == m_request.article.group && ar_cod == m_request.article.code)
                           .select(joined({columns, {ruled}})));
    if (records.empty()) {
        // A fixed price holds also for an article that is gone.
        m_customer = loadCustomer(ctx, m_request.customer);
        return;
    }

    const db::Record& first = records.front();
    m_customer = readCustomer(ctx, m_request.customer, first);
    m_group = readGroup(first, m_customer.category);
    m_article = readArticle(first);
    for (const db::Record& record : records)
        addSupplier(m_article, record);
    m_mayHaveRules = first.value(ruled).logical();
    m_mayHavePromotion = first.value(promoted).logical();
}

void LineFacts::loadRules(Context& ctx)
{
    const db::Tag& tag = f_klprz::tag::artikel;
    const auto& [group, code] = m_request.article;
    const db::Expr which =
        tag.matches({"K", m_request.customer, group, code}) || tag.matches({"S", m_request.customer, group});
    for (const db::Record& rule : ctx.db.records(customerRules(which))) {
        if (!isFixedPrice(rule))
            m_ranges.push_back(readRange(rule));
        else if (!m_fixedPrice && !code.isEmpty())
            m_fixedPrice = readFixedPrice(rule);
    }
}

void LineFacts::loadPromotion(Context& ctx)
{
    const auto& [group, code] = m_request.article;
    const std::vector<db::Record> found = ctx.db.records(
        promotions(ctx, m_request, m_customer.category).where(tmpkordt::tag::arcod.matches({group, code})).limit(1));
    if (!found.empty())
        m_promotion = readPromotion(found.front());
}

} // namespace

SellingPrice VykKlPrijsArt(Context& ctx, const PriceRequest& request)
{
    PriceRequest trimmed = request;
    trimmed.article.code = db::withoutTrailingBlanks(request.article.code);
    const LineFacts line(ctx, trimmed);
    return inCurrency(ctx, applyPriceRules(line.facts(), request.quantity, ctx.ms.ms_rndakp),
                      ExchangeRate::find(ctx, request.date, request.currency));
}

} // namespace orbelin
