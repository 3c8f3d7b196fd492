/*
 * Prices a sales line in two rounds of database reads: the first is queued on a ReadsTogether that
 * the caller runs, the second fetches what the first shows to be still needed. LineFacts turns the
 * records into the facts that applyPriceRules decides on, and inCurrency converts the outcome at
 * the rate that was read along. Construction, the run of the reads and price() must follow in that
 * order, because the results pointed to from construction are there only after the run. price() is
 * for one call, since a second would append the range rules again.
 */
#include "pricing/selling_price.h"

#include "core/currency.h"
#include "core/global_settings.h"
#include "platform/db/database.h"
#include "platform/db/reads_together.h"
#include "platform/values/clock.h"
#include "pricing/price_category.h"
#include "pricing/price_reading.h"
#include "schema/f_arpx.h"
#include "schema/f_klprz.h"
#include "schema/klpx.h"
#include "schema/tmpkordt.h"

namespace orbelin {

using namespace price_reading;

namespace {

/// The facts of one line. Most lines take one read, which also tells whether there is anything more to read.
class LineFacts {
public:
    /// Gathers the first read.
    LineFacts(const Context& ctx, const PriceRequest& request, db::ReadsTogether& reads);
    /// Once that read ran: reads what it says there is more of.
    void complete(Context& ctx);

    // The pointers lead into this object, so the result must not outlive it; null stands for no
    // fixed price or no promotion.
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
    static const db::Expr& promoted();
    static db::Query rulesOf(const PriceRequest& request);
    db::Expr promotionOfArticle() const;

    const PriceRequest& m_request;
    // Kept because the same expression is both selected and, in complete(), the key to its value.
    db::Expr m_ruled;
    const std::vector<db::Record>* m_first;
    const std::vector<db::Record>* m_rules = nullptr; ///< read with the first, when that costs nothing
    const std::vector<db::Record>* m_promotions = nullptr;
    CustomerTerms m_customer;
    ArticleTerms m_article;
    GroupTerms m_group;
    std::optional<FixedPrice> m_fixedPrice;
    std::vector<RangeRule> m_ranges;
    std::optional<PromotionTerms> m_promotion;
};

const db::Expr& LineFacts::promoted()
{
    static const db::Expr promoted = exists(
        db::Query(tmpkordt::table).where(tmpkordt::td_grc == f_arpx::ar_grc && tmpkordt::td_art == f_arpx::ar_cod));
    return promoted;
}

LineFacts::LineFacts(const Context& ctx, const PriceRequest& request, db::ReadsTogether& reads) : m_request(request)
{
    using namespace f_arpx;
    using namespace f_klprz;
    // These columns are the same for each request and are built once; `m_ruled` depends on the
    // customer and is added per request.
    static const Columns columns = joined({articleColumns(), customerColumns(), groupColumns(), {promoted()}});
    // Asks only for the article's group, so true means that rules may exist, not that one fits
    // this article.
    m_ruled = exists(db::Query(f_klprz::table)
                         .where(isIn(kp_code, {"K", "S"}) && kp_klt == m_request.customer && kp_vangrc == ar_grc));
    m_first = &reads.records(articlesWithSuppliers()
                                 .leftJoin(klpx::table, klpx::kl_cod == m_request.customer)
                                 .where(ar_grc == m_request.article.group && ar_cod == m_request.article.code)
                                 .select(joined({columns, {m_ruled}})));
    // On a server what the first read may turn out to need goes with it: the customer's rules, and the promotions of
    // the article, whichever category the customer has.
    if (!reads.travelTogether())
        return;
    if (isCustomerCode(m_request.customer))
        m_rules = &reads.records(rulesOf(m_request));
    // The customer's category is not known before the first read has run, so complete() picks from
    // these by category.
    if (!m_request.noPromotions)
        m_promotions = &reads.records(promotionsOfEveryCategory(ctx, m_request).where(promotionOfArticle()));
}

db::Expr LineFacts::promotionOfArticle() const
{
    return tmpkordt::tag::arcod.matches({m_request.article.group, m_request.article.code});
}

db::Query LineFacts::rulesOf(const PriceRequest& request)
{
    const db::Tag& tag = f_klprz::tag::artikel;
    const auto& [group, code] = request.article;
    // A K rule has to match the article's code, an S rule holds for its whole group.
    return customerRules(tag.matches({"K", request.customer, group, code}) ||
                         tag.matches({"S", request.customer, group}));
}

void LineFacts::complete(Context& ctx)
{
    // These defaults serve the case without an article: rules must still be looked up, and no
    // promotion is sought.
    bool mayHaveRules = true;
    bool mayHavePromotion = false;
    if (m_first->empty()) {
        // A fixed price holds also for an article that is gone.
        m_customer = loadCustomer(ctx, m_request.customer);
    } else {
        const db::Record& first = m_first->front();
        m_customer = readCustomer(ctx, m_request.customer, first);
        m_group = readGroup(first, m_customer.category);
        m_article = readArticle(first);
        for (const db::Record& record : *m_first)
            addSupplier(m_article, record);
        mayHaveRules = first.value(m_ruled).logical();
        mayHavePromotion = first.value(promoted()).logical();
    }

    // The customer's rules and the promotion do not wait on each other.
    db::ReadsTogether reads(ctx.db);
    const auto& [group, code] = m_request.article;
    const std::vector<db::Record>* rules = nullptr;
    if (mayHaveRules && isCustomerCode(m_request.customer))
        rules = m_rules ? m_rules : &reads.records(rulesOf(m_request));
    const std::vector<db::Record>* promotion = nullptr;
    // Promotions that came along with the first read are not read again; otherwise the category is
    // known by now and one record is enough.
    if (mayHavePromotion && !m_request.noPromotions && !m_promotions)
        promotion =
            &reads.records(promotions(ctx, m_request, m_customer.category).where(promotionOfArticle()).limit(1));
    reads.run();
    if (mayHavePromotion && m_promotions) {
        const auto holds = std::ranges::find_if(
            *m_promotions, [&](const db::Record& each) { return holdsFor(each, m_customer.category); });
        if (holds != m_promotions->end())
            m_promotion = readPromotion(*holds);
    }

    for (const db::Record& rule : rules ? *rules : std::vector<db::Record>()) {
        // Each range rule is kept, but of the fixed prices only the first, and none for a request
        // without an article code.
        if (!isFixedPrice(rule))
            m_ranges.push_back(readRange(rule));
        else if (!m_fixedPrice && !code.isEmpty())
            m_fixedPrice = readFixedPrice(rule);
    }
    if (promotion && !promotion->empty())
        m_promotion = readPromotion(promotion->front());
}

// A code of nothing but blanks thus counts as empty when complete() looks for a fixed price.
PriceRequest trimmed(const PriceRequest& request)
{
    PriceRequest trimmed = request;
    trimmed.article.code = db::withoutTrailingBlanks(request.article.code);
    return trimmed;
}

} // namespace

// `request` is declared before `line` because members are built in that order and `line` keeps a
// reference to it. The object is held by unique_ptr and so stays at one address, which that
// reference and a `rate` that points to `ownRate` rely on.
struct SellingPriceRead::Reads {
    Reads(Context& ctx, const PriceRequest& request, db::ReadsTogether& reads, const ExchangeRateRead* known)
        : request(trimmed(request)), line(ctx, this->request, reads)
    {
        const QDate day = request.date.isValid() ? request.date : ctx.clock.today();
        // A known rate is borrowed only when both day and currency agree; it must then live until
        // price() is called.
        if (known && known->day() == day && known->currency() == request.currency)
            rate = known;
        else
            rate = &ownRate.emplace(ctx, request.date, request.currency, reads);
    }

    PriceRequest request;
    LineFacts line;
    std::optional<ExchangeRateRead> ownRate;
    const ExchangeRateRead* rate;
};

SellingPriceRead::SellingPriceRead(Context& ctx, const PriceRequest& request, db::ReadsTogether& reads,
                                   const ExchangeRateRead* rate)
    : m_reads(std::make_unique<Reads>(ctx, request, reads, rate)), m_quantity(request.quantity)
{
}

SellingPriceRead::~SellingPriceRead() = default;

SellingPrice SellingPriceRead::price(Context& ctx)
{
    m_reads->line.complete(ctx);
    return inCurrency(ctx, applyPriceRules(m_reads->line.facts(), m_quantity, ctx.ms.ms_rndakp),
                      m_reads->rate->rate(ctx));
}

SellingPrice VykKlPrijsArt(Context& ctx, const PriceRequest& request)
{
    db::ReadsTogether reads(ctx.db);
    SellingPriceRead read(ctx, request, reads);
    reads.run();
    return read.price(ctx);
}

} // namespace orbelin
