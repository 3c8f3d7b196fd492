/*
 * Checks the upkeep of promotion periods and the articles in them. The same steps run on two sets
 * of tables, one for customers and one for suppliers, so the functions must take each table and
 * field from the PromotionTables they are given. Periods get their code from a counter, articles
 * are accepted only for an existing period, and deleting a period takes its articles along.
 */
#include "price_fixture.h"

#include "core/numbering.h"
#include "pricing/promotions.h"

namespace orbelin::test {
namespace {

using PromotionsTest = PriceTest;

TEST_F(PromotionsTest, PeriodsKeepTheirArticlesForCustomersAndSuppliersAlike)
{
    for (const PromotionTables* tables : {&customerPromotions(), &supplierPromotions()}) {
        const auto& [counter, periods, articles] = *tables;
        SCOPED_TRACE(counter);
        const auto count = [&](const db::Table& table) { return ctx.db.count(db::Query(table)); };
        const auto newPeriod = [&](const QString& description) {
            db::Row period(periods.table);
            // The code that savePeriod gives out ends up in period itself, which is why the
            // callers can read it from the returned row.
            savePeriod(ctx, *tables, period.set(periods.description, description));
            return period;
        };
        const auto addArticle = [&](const QString& period, const ArticleKey& key) {
            db::Row row(articles.table);
            row.set(articles.period, period).set(articles.group, key.group).set(articles.article, key.code);
            return addToPromotion(ctx, *tables, row);
        };

        // With the counter at 6, the first new period gets 000007.
        RegisterKey(ctx, counter, 6);
        db::Row summer = newPeriod("Zomer");
        EXPECT_EQ(summer[periods.code], "000007");
        // A row that already has a code is updated under it and uses no number: the next period is
        // 000008, not 000009.
        savePeriod(ctx, *tables, summer.set(periods.description, "Hoogzomer"));
        EXPECT_EQ(summer[periods.code], "000007");
        EXPECT_EQ(newPeriod("Winter")[periods.code], "000008");
        EXPECT_EQ(count(periods.table), 2);

        EXPECT_EQ(addArticle("000007", net), ArticleAdded::Yes);
        EXPECT_EQ(addArticle("000007", net), ArticleAdded::AlreadyThere);
        EXPECT_EQ(addArticle("000008", net), ArticleAdded::Yes);
        EXPECT_EQ(addArticle("000007", {"KAB", ""}), ArticleAdded::NoArticle);
        EXPECT_EQ(addArticle("000009", gross), ArticleAdded::NoPeriod);

        // A period without articles is listed once.
        newPeriod("Lente");
        // Three lines: one article in each of two periods, and the period that has none.
        EXPECT_EQ(ctx.db.records(CrPromos(*tables, "")).size(), 3);
        EXPECT_EQ(ctx.db.records(CrPromos(*tables, "000007")).size(), 1);

        deletePeriod(ctx, *tables, "000007");
        // Of three periods two remain, and of two articles only the one in 000008.
        EXPECT_EQ(count(periods.table), 2);
        EXPECT_EQ(count(articles.table), 1);
        EXPECT_EQ(ctx.db.records(CrPromos(*tables, "000008")).size(), 1);
    }
}

} // namespace
} // namespace orbelin::test
