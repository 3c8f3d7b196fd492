/*
 * Maintains promotion periods and their articles through one set of functions that serves
 * customers and suppliers alike. The differences lie in a `PromotionTables` value, which names the
 * tables, tags, fields and number counter of a kind; callers pass the one they mean to each
 * function that needs it. Adding an article and deleting a period both lock the period row first,
 * which keeps the two from crossing.
 */
#include "pricing/promotions.h"

#include "core/numbering.h"
#include "platform/db/database.h"
#include "schema/promdet.h"
#include "schema/promo.h"
#include "schema/tmpkor.h"
#include "schema/tmpkordt.h"

namespace orbelin {

const PromotionTables& customerPromotions()
{
    using namespace tmpkor;
    using namespace tmpkordt;
    // The entries are filled by position and many share a type, so their order must follow the
    // declarations of `Periods` and `Articles`.
    static const PromotionTables tables{.counter = "PRK",
                                        .periods = {tmpkor::table, tmpkor::tag::code, tmpkor::tag::oms, tk_code, tk_oms,
                                                    tk_datvan, tk_dattot, tk_prijzen, tk_groep_n},
                                        .articles = {tmpkordt::table, tmpkordt::tag::code, tmpkordt::tag::groep,
                                                     tmpkordt::tag::art, tmpkordt::tag::oms, td_code, td_grc, td_art,
                                                     td_oms, td_hoev_n, td_kor_n, td_prijs_n, td_kor, td_prijs}};
    return tables;
}

const PromotionTables& supplierPromotions()
{
    using namespace promo;
    using namespace promdet;
    static const PromotionTables tables{
        .counter = "PRL",
        .periods =
            {promo::table, promo::tag::code, promo::tag::oms, pr_code, pr_oms, pr_datvan, pr_dattot, pr_prijzen, {}},
        .articles = {promdet::table, promdet::tag::code, promdet::tag::groep, promdet::tag::art, promdet::tag::oms,
                     pd_code, pd_grc, pd_art, pd_oms, pd_hoev_n, pd_kor_n, pd_prijs_n, pd_kor, pd_prijs}};
    return tables;
}

void savePeriod(Context& ctx, const PromotionTables& tables, db::Row& period)
{
    if (period.isStored()) {
        ctx.db.save(period);
        return;
    }
    const db::TextField& code = tables.periods.code;
    // Lets the draw pass over a code that a stored period already has.
    const auto inUse = [&](const QString& number) { return ctx.db.exists(tables.periods.byCode, {number}); };
    // Drawing the code and inserting the period share one transaction, and the code is set on the
    // caller's row as well.
    ctx.db.transaction(
        [&] { ctx.db.insert(period.set(code, drawUnusedNumber(ctx, tables.counter, code.width, inUse))); });
}

void deletePeriod(Context& ctx, const PromotionTables& tables, const QString& code)
{
    ctx.db.transaction([&] {
        if (const std::optional<db::Row> period = ctx.db.findForUpdate(tables.periods.byCode, {code})) {
            // The articles go first, while the period row is locked, so `addToPromotion` cannot
            // slip in an article that would be left without a period.
            ctx.db.remove(tables.articles.table, tables.articles.period == code);
            ctx.db.remove(*period);
        }
    });
}

ArticleAdded addToPromotion(Context& ctx, const PromotionTables& tables, db::Row& article)
{
    if (article[tables.articles.group].isEmpty() || article[tables.articles.article].isEmpty())
        return ArticleAdded::NoArticle;
    return ctx.db.transaction([&] {
        // The lock keeps the period in place until the article is stored; a period deleted in the
        // meantime gives `NoPeriod`.
        if (!ctx.db.findForUpdate(tables.periods.byCode, {article[tables.articles.period]}))
            return ArticleAdded::NoPeriod;
        return ctx.db.insertIfAbsent(article) ? ArticleAdded::Yes : ArticleAdded::AlreadyThere;
    });
}

void savePromotionArticle(Context& ctx, db::Row& article)
{
    ctx.db.save(article);
}

void removeFromPromotion(Context& ctx, const db::Row& article)
{
    ctx.db.remove(article);
}

db::Query CrPromos(const PromotionTables& tables, const QString& code)
{
    // Binds by position, so the names here must keep the order of the members in
    // `PromotionTables`.
    const auto& [counter, periods, articles] = tables;
    return db::Query(periods.table)
        .leftJoin(articles.table, articles.period == periods.code)
        .where(code.isEmpty() ? db::Expr() : periods.code == code)
        .orderBy({periods.code, articles.group, articles.article});
}

} // namespace orbelin
