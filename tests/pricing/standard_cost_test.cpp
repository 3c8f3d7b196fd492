#include "price_fixture.h"

#include "pricing/standard_cost.h"
#include "schema/f_sarpx.h"

namespace orbelin::test {
namespace {

using namespace f_arpx;
using namespace f_sarpx;

/// A frame of two A and one B, which counts as an accessory; a box holds the frame and a C.
class StandardCostTest : public PriceTest {
protected:
    StandardCostTest()
    {
        add({{ar_grc, "STD"}, {ar_cod, "A"}, {ar_akp, 8}, {ar_kort, 20}});
        add({{ar_grc, "STD"}, {ar_cod, "B"}, {ar_akp, 4}});
        add({{ar_grc, "STD"}, {ar_cod, "C"}, {ar_akp, 80}, {ar_kort, 20}, {ar_prtoe, 3}, {ar_mont, 12}});
        part("FRAME", "A", 2, {{sar_akp, 10}, {sar_mon, 15}});
        part("FRAME", "B", 1, {{sar_akp, 5}, {sar_prtoeb, true}});
        part("BOX", "X", 1, {{sar_akp, 1}, {sar_link, "FRAME"}});
        part("BOX", "GONE", 2, {{sar_akp, 7}});
    }

    void part(const QString& link, const QString& article, int quantity, Values values)
    {
        change(add({{sar_cod, link},
                    {sar_lnr, QString::number(++m_line)},
                    {sar_grc, "STD"},
                    {sar_art, article},
                    {sar_aant, quantity}}),
               values);
    }

    static auto figures(const StandardCost& cost) { return std::tuple(cost.cost, cost.accessories, cost.minutes); }

    int m_line = 0;
};

TEST_F(StandardCostTest, APlainArticleCostsItsGrossOrItsNetPrice)
{
    EXPECT_EQ(figures(StLinkPrijs(ctx, {"STD", "C"}, "")), std::tuple(100, 3, 12));
    EXPECT_EQ(StLinkPrijs(ctx, {"STD", "C"}, "", {.netPrices = true}).cost, 80);
    EXPECT_EQ(StLinkPrijs(ctx, {"STD", "NONE"}, "").cost, -1);
}

TEST_F(StandardCostTest, ACompositionAddsUpItsPartsAndWritesNothing)
{
    // Stored prices: 2 x 10 and the accessory 5; 2 x 15 minutes.
    EXPECT_EQ(figures(StLinkPrijs(ctx, {}, "FRAME")), std::tuple(20, 5, 30));
    // Recomputed from the articles' gross prices: 2 x 10 and 4.
    EXPECT_EQ(figures(StLinkPrijs(ctx, {}, "FRAME", {.recompute = true})), std::tuple(20, 4, 30));
    EXPECT_EQ(figures(StLinkPrijs(ctx, {}, "FRAME", {.recompute = true, .netPrices = true})), std::tuple(16, 4, 30));

    // A sub-composition brings its own cost, accessories and minutes; a part that is gone keeps its stored price.
    EXPECT_EQ(figures(StLinkPrijs(ctx, {}, "BOX", {.recompute = true})), std::tuple(20 + 2 * 7, 4, 30));
    EXPECT_EQ(ctx.db.count(db::Query(f_sarpx::table).where(sar_akp == 20)), 0) << "the parts are never written";
}

TEST_F(StandardCostTest, ACompositionThatHoldsItselfIsRefused)
{
    part("FRAME", "X", 1, {{sar_link, "BOX"}});
    EXPECT_THROW(StLinkPrijs(ctx, {}, "BOX"), CircularComposition);
}

} // namespace
} // namespace orbelin::test
