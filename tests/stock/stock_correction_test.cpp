#include "stock/stock_correction.h"

#include "platform/db/database.h"
#include "platform/db/edit_lock.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bvpx.h"
#include "schema/f_dopx.h"
#include "schema/f_sarpx.h"
#include "stock/flex_production.h"
#include "stock/movement.h"
#include "stock/order_figures.h"
#include "support/firm/firm.h"

#include <thread>

namespace orbelin::test {
namespace {

using namespace f_arpx;
using namespace f_bvpx;

class StockCorrections : public EmptyFirmTest {
protected:
    void addArticle(const QString& group, const QString& code, const Decimal& stock = 0, const QString& link = {})
    {
        ctx.db.insert(db::Row(f_arpx::table)
                          .set(ar_grc, group)
                          .set(ar_cod, code)
                          .set(ar_omn, "Kabel " + code)
                          .set(ar_voorraad, true)
                          .set(ar_vor, stock)
                          .set(ar_link, link));
    }

    db::Row article(const QString& code, const QString& group = "KB")
    {
        return ctx.db.findOrBlank(f_arpx::tag::arcod, {group, code});
    }

    /// The log rows of the article: type/direction/quantity/info.
    QStringList log(const QString& code)
    {
        QStringList rows;
        for (const db::Row& row : ctx.db.rows(db::Query(f_bvpx::table).where(bv_art == code)))
            rows << row[bv_dok] + '/' + row[bv_bew] + '/' + row[bv_aant].toString() + '/' + row[bv_inf];
        return rows;
    }

    Decimal logged(const QString& code)
    {
        return ctx.db.value(db::Query(f_bvpx::table).where(bv_art == code).select({sum(bv_aant)})).number();
    }

    void sell(Context& seller, const QString& code, const Decimal& quantity)
    {
        UpdVrr(seller, {.grc = "KB", .art = code, .aantal = quantity, .vtype = MovementType::L});
    }
};

TEST_F(StockCorrections, AChangedStockFigureIsStoredAndLoggedAsACorrectionWithTheInfoText)
{
    addArticle("KB", "C1", 10);
    const auto correct = [&](StockFigure figure, const Decimal& typed, const QString& info = "telling") {
        return correctStock(ctx, {.grc = "KB", .art = "C1", .figure = figure, .typed = typed, .info = info});
    };
    EXPECT_EQ(correct(StockFigure::FirstWarehouse, 12).logged, Decimal(2));
    EXPECT_EQ(correct(StockFigure::FirstWarehouse, 10).logged, Decimal(-2));
    EXPECT_EQ(correct(StockFigure::FirstWarehouse, 10).result, CorrectionOutcome::Written);
    EXPECT_EQ(correct(StockFigure::SecondWarehouse, 3, "").logged, Decimal(3));
    EXPECT_EQ(correct(StockFigure::Minimum, 8).logged, Decimal(0));
    EXPECT_TRUE(setWarehouseLocation(ctx, "KB", "C1", "R12"));
    EXPECT_EQ(log("C1"), (QStringList{"W/K/2/telling", "W/K/-2/telling", "W/K/3/"}));
    const db::Row stored = article("C1");
    EXPECT_EQ(stored[ar_vor], Decimal(10));
    EXPECT_EQ(stored[ar_vor2], Decimal(3));
    EXPECT_EQ(stored[ar_min], Decimal(8));
    EXPECT_EQ(stored[ar_magazijn], "R12");
    EXPECT_EQ(correctStock(ctx, {.grc = "KB", .art = "XX", .typed = 1}).result, CorrectionOutcome::Gone);
}

TEST_F(StockCorrections, ASaleSinceTheCellWasEnteredIsNeitherLostNorLoggedTwice)
{
    addArticle("KB", "C1", 10);
    // The cell shows 10; another PC sells 3; then 12 is typed.
    TestUser bob(firm);
    sell(bob.ctx, "C1", 3);
    EXPECT_EQ(correctStock(ctx, {.grc = "KB", .art = "C1", .typed = 12}).logged, Decimal(5));
    EXPECT_EQ(article("C1")[ar_vor], Decimal(12));
    EXPECT_EQ(article("C1")[ar_vor], Decimal(10) + logged("C1"));
}

TEST_F(StockCorrections, CorrectionsAndSalesAtOnceOnTwoConnectionsKeepTheStockEqualToItsLog)
{
    addArticle("KB", "C1", 0);
    constexpr int rounds = 30;
    TestUser bob(firm);
    {
        std::jthread seller([&] {
            for (int sale = 0; sale < rounds; ++sale)
                sell(bob.ctx, "C1", 1);
        });
        for (int count = 0; count < rounds; ++count)
            ASSERT_EQ(correctStock(ctx, {.grc = "KB", .art = "C1", .typed = 100 + count}).result,
                      CorrectionOutcome::Written);
    }
    EXPECT_EQ(article("C1")[ar_vor], logged("C1"));
}

TEST_F(StockCorrections, AnArticleThatSomeoneEditsIsNotCorrectedAndNothingIsLogged)
{
    addArticle("KB", "C1", 10);
    TestUser bob(firm);
    const db::EditLock editing = bob.ctx.db.tryLock(article("C1"));
    ASSERT_TRUE(editing);
    for (const StockFigure figure : {StockFigure::FirstWarehouse, StockFigure::SecondWarehouse, StockFigure::Minimum})
        EXPECT_EQ(correctStock(ctx, {.grc = "KB", .art = "C1", .figure = figure, .typed = 12}).result,
                  CorrectionOutcome::InUse);
    EXPECT_EQ(article("C1")[ar_vor], Decimal(10));
    EXPECT_EQ(article("C1")[ar_min], Decimal(0));
    EXPECT_TRUE(log("C1").isEmpty());
}

TEST_F(StockCorrections, TheRecomputationRestoresOnOrderAndReservedForTheChosenGroups)
{
    for (const QString group : {"AA", "KB", "ZZ"})
        addArticle(group, "C1");
    const auto orderLine = [&](const QString& group, int line, const Decimal& ordered, const Decimal& received,
                               bool closed = false) {
        using namespace f_bsdpx;
        ctx.db.insert(db::Row(f_bsdpx::table)
                          .set(bd_nr, "00000001")
                          .set(bd_det, QString::number(line))
                          .set(bd_grc, group)
                          .set(bd_art, "C1")
                          .set(bd_aant, ordered)
                          .set(bd_gelev, received)
                          .set(bd_annul, closed));
    };
    const auto customerLine = [&](const QString& group, int line, const Decimal& open, const QString& closed = {}) {
        using namespace f_dopx;
        ctx.db.insert(db::Row(f_dopx::table)
                          .set(do_nr, "00000001")
                          .set(do_rnr, QString::number(line))
                          .set(do_grc, group)
                          .set(do_art, "C1")
                          .set(do_aant, open)
                          .set(do_magnr, line == 2 ? "00000007" : "")
                          .set(do_afboekcode, closed));
    };
    orderLine("KB", 1, 10, 4);
    orderLine("KB", 2, 10, 12);
    orderLine("KB", 3, 10, 0, true);
    orderLine("AA", 4, 5, 0);
    customerLine("KB", 1, 6);
    customerLine("KB", 2, 2);
    customerLine("KB", 3, 9, "J");
    customerLine("ZZ", 4, 1);

    const auto spoil = [&] {
        ctx.db.update(f_arpx::table, {}, {db::assign(ar_ilb, Decimal(99)), db::assign(ar_ibo, Decimal(99))});
    };
    const auto figures = [&] {
        QStringList all;
        for (const QString group : {"AA", "KB", "ZZ"})
            all << article("C1", group)[ar_ilb].toString() + '/' + article("C1", group)[ar_ibo].toString();
        return all.join(' ');
    };
    const std::vector<std::pair<GroupRange, QString>> cases{
        // A line of 10 with 12 received takes 2 off; a slip's line still to deliver reserves.
        {{"KB", ""}, "99/99 4/8 99/99"}, {{"AA", "KB"}, "5/0 4/8 99/99"},     {{"", "KB"}, "5/0 4/8 0/1"},
        {{"", ""}, "5/0 4/8 0/1"},       {{"ZZ", "AA"}, "99/99 99/99 99/99"},
    };
    for (const auto& [range, expected] : cases) {
        spoil();
        recomputeOrderFigures(ctx, range);
        EXPECT_EQ(figures(), expected) << range.from.toStdString() << "-" << range.to.toStdString();
    }
    EXPECT_TRUE(log("C1").isEmpty());
}

TEST_F(StockCorrections, AFlexProductionRaisesTheArticleByTheMetersAndLowersEachPartByThem)
{
    addArticle("KB", "FLEX", 0, "L1");
    addArticle("KB", "P1", 20);
    addArticle("KB", "P2", 20);
    for (const QString part : {"P1", "P2"}) {
        using namespace f_sarpx;
        ctx.db.insert(db::Row(f_sarpx::table)
                          .set(sar_cod, "L1")
                          .set(sar_lnr, part)
                          .set(sar_grc, "KB")
                          .set(sar_art, part)
                          .set(sar_aant, Decimal(3)));
    }
    bookFlexProduction(ctx, "KB", "FLEX", 5);
    EXPECT_EQ(article("FLEX")[ar_vor], Decimal(5));
    EXPECT_EQ(article("P1")[ar_vor], Decimal(15));
    EXPECT_EQ(article("P2")[ar_vor], Decimal(15));
    EXPECT_EQ(log("FLEX"), QStringList{"W/K/5/ANN"});
    EXPECT_EQ(log("P1"), QStringList{"W/K/-5/ANN"});

    bookFlexProduction(ctx, "KB", "NONE", 5);
    EXPECT_EQ(ctx.db.count(db::Query(f_bvpx::table)), 3);
}

} // namespace
} // namespace orbelin::test
