/*
 * Checks how the cost of a composite article rolls up from its parts, through nested compositions,
 * and what the different calculations write back. The fixture stores a board that contains boxes,
 * with small prices that can be followed by hand from part to board. Part rows share one table and
 * refer to a nested composition through sar_link, so a composition can come to contain itself,
 * which has to be refused.
 */
#include "price_fixture.h"

#include "pricing/composition_cost.h"
#include "schema/f_lnpx.h"
#include "schema/f_sarpx.h"

namespace orbelin::test {
namespace {

using namespace f_arpx;
using namespace f_sarpx;
using testing::HasSubstr;

/// A board of two cables, an accessory and three boxes; a box is four cables bought in dollars.
class CompositionTest : public PriceTest {
protected:
    // The part rows are members initialised below and so already exist when this body runs; it
    // only adds the two articles and fills in the prices.
    CompositionTest()
    {
        add({{ar_grc, board.group},
             {ar_cod, board.code},
             {ar_link, "BOARD"},
             {ar_bvkp, true},
             {ar_gak, 10.0055_d},
             {ar_bwp, 10}});
        add({{ar_grc, box.group}, {ar_cod, box.code}, {ar_link, "BOX"}, {ar_bvkp, true}});
        change(cable, {{sar_akp, 70}, {sar_toeb, 1}, {sar_mon, 5}});
        change(accessory, {{sar_akp, 5}, {sar_prtoeb, true}});
        change(boxes, {{sar_link, "BOX"}, {sar_sam, true}});
        change(boxCable, {{sar_akp, 11}, {sar_toeb, 2.2_d}, {sar_mon, 2}, {sar_munt, dollar}});
    }

    db::Row addPart(const QString& link, const ArticleKey& article, int quantity)
    {
        return add({{sar_cod, link},
                    {sar_lnr, QString::number(++m_line)},
                    {sar_grc, article.group},
                    {sar_art, article.code},
                    {sar_aant, quantity}});
    }
    static auto figures(const CompositionCost& cost)
    {
        return std::tuple(cost.material, cost.accessories, cost.minutes);
    }
    auto figures(const db::Row& part)
    {
        const db::Row now = reread(part);
        return std::tuple(now[sar_akp], now[sar_toeb], now[sar_mon]);
    }
    void makeCircular() { change(addPart("BOX", board, 1), {{sar_link, "BOARD"}, {sar_sam, true}}); }

    // Has to stay above the part rows: members are initialised in order of declaration, and
    // addPart uses this counter.
    int m_line = 0;
    const ArticleKey board{"KAB", "BORD"};
    const ArticleKey box{"KAB", "KAST"};
    const db::Row cable = addPart("BOARD", net, 2);
    const db::Row accessory = addPart("BOARD", missing, 1);
    const db::Row boxes = addPart("BOARD", box, 3);
    const db::Row boxCable = addPart("BOX", gross, 4);
};

TEST_F(CompositionTest, StoredPricesRollUpAndOnlySubCompositionsAreWritten)
{
    // A box is 4 x 11 = 44 dollars, or 40 at 1.1; its accessories are 4 x 2.2 / 1.1 = 8 and its
    // minutes 4 x 2 = 8. The accessory's own price of 5 goes to accessories, not to material.
    EXPECT_EQ(figures(LinkPrijs(ctx, board, "BOARD")), std::tuple(2 * 70 + 3 * 40, 2 + 5 + 3 * 8, 10 + 3 * 8));
    EXPECT_EQ(figures(cable), std::tuple(70, 1, 5));
    EXPECT_EQ(figures(boxes), std::tuple(40, 8, 8));

    ctx.ms.ms_uurkost = 30;
    // Material 260, accessories 31 and 34 minutes at 30 an hour, 17, make 308; 50 % on top is 462.
    EXPECT_EQ(ArtPrijs(ctx, board, 50), 462);
}

TEST_F(CompositionTest, RecomputingStoresSupplierPricesExceptInRowsThatAreBeingEdited)
{
    TestUser bob(firm);
    const db::EditLock editing = bob.ctx.db.tryLock(cable);
    // The locked cable still counts at the new 80 although its row keeps 70.
    EXPECT_EQ(LinkKost(ctx, board, "BOARD", {.recompute = true}).material, 2 * 80 + 3 * 320);
    EXPECT_EQ(figures(cable), std::tuple(70, 1, 5));
    EXPECT_EQ(figures(accessory), std::tuple(5, 0, 0));
    // The price is written in the row's own currency: 80 x 1.1 = 88 dollars.
    EXPECT_EQ(figures(boxCable), std::tuple(88, 2.2_d, 2));
}

TEST_F(CompositionTest, TheOtherRollUpsEachHaveTheirOwnSource)
{
    EXPECT_EQ(ArtikelPrijs(ctx, board), 2 * 80 + 3 * 320);
    change(articleRow(gross), {{ar_akp, 7}});
    // Takes ar_akp of the articles: a box is 4 x 7 = 28. Here the accessory's 5 is part of the
    // material.
    EXPECT_EQ(figures(stBerekenPrijs(ctx, board)), std::tuple(160 + 5 + 3 * 28, 2 + 3 * 8.8_d, 10 + 3 * 8));
    EXPECT_EQ(figures(boxes), std::tuple(28, 8.8_d, 8));
    EXPECT_EQ(VykLinkKost2(ctx, board, "BOARD", PriceBasis::Gross), 2 * 100 + 3 * 400);
    EXPECT_EQ(reread(boxCable)[sar_akp], 100);
}

TEST_F(CompositionTest, TheLowestPriceIsNeverAZero)
{
    addOffer(net, 9, 0);
    addOffer(net, 0, 0);
    EXPECT_EQ(LinkPrijs(ctx, net, "", {.lowest = true}).material, 9);
    // The mean does count the zero: (80 + 9 + 0) / 3 is 29.6667.
    EXPECT_EQ(LinkPrijs(ctx, net, "").material, 29.6667_d);
    EXPECT_EQ(LinkPrijs(ctx, board, "", {.lowest = true}).material, 0);
    // An article that does not exist gives -1, which keeps it apart from the 0 of one without
    // supplier prices.
    EXPECT_EQ(LinkPrijs(ctx, missing, "").material, -1);
}

TEST_F(CompositionTest, ACopySharesNothingWithItsOriginal)
{
    const QString link = LinkCopy(ctx, "BOARD", model::euro);
    LinkDel(ctx, "BOARD");

    EXPECT_EQ(ctx.db.count(db::Query(f_sarpx::table)), 4);
    const std::vector<db::Row> parts = compositionParts(ctx, link);
    ASSERT_EQ(parts.size(), 3);
    const db::Row inner = compositionParts(ctx, parts[2][sar_link]).at(0);
    // The nested row is copied too and converted: 11 and 2.2 dollars become 10 and 2.
    EXPECT_EQ(figures(inner), std::tuple(10, 2, 2));
    EXPECT_EQ(inner[sar_munt], model::euro);
}

TEST_F(CompositionTest, ACompositionThatContainsItselfIsRefusedAndLeftAsItIs)
{
    makeCircular();
    EXPECT_THROW(LinkPrijs(ctx, board, "BOARD", {.recompute = true}), CircularComposition);
    EXPECT_THROW(ArtikelPrijs(ctx, board), CircularComposition);
    EXPECT_THROW(stBerekenPrijs(ctx, board), CircularComposition);
    EXPECT_THROW(VykLinkKost2(ctx, board, "BOARD"), CircularComposition);
    EXPECT_THROW(LinkCopy(ctx, "BOARD"), CircularComposition);
    EXPECT_THROW(LinkDel(ctx, "BOARD"), CircularComposition);
    // The four rows and the circular one are all left, and the cable's 70 shows that the refused
    // recomputation stored no new price.
    EXPECT_EQ(ctx.db.count(db::Query(f_sarpx::table)), 5);
    EXPECT_EQ(figures(cable), std::tuple(70, 1, 5));
}

TEST_F(CompositionTest, RecomputingEveryArticleGoesOnPastOneThatIsBeingEdited)
{
    TestUser bob(firm);
    const db::EditLock editing = bob.ctx.db.tryLock(articleRow(gross));
    UpdatePrijzen(ctx);

    const db::Row row = articleRow(board);
    // The sales price is ar_gak plus the 10 % of ar_bwp: 10.0055 x 1.1 = 11.00605, stored as
    // 11.006.
    EXPECT_EQ(std::tuple(row[ar_akp], row[ar_prtoe], row[ar_mont], row[ar_vkp]), std::tuple(1120, 31, 34, 11.006_d));
    EXPECT_EQ(articleRow(gross)[ar_vkp], 100);
    EXPECT_EQ(prompt.texts(), QStringList{"Niet herberekend, in gebruik door een andere gebruiker:\nKAB G100"});
}

TEST_F(CompositionTest, RecomputingEveryArticleNamesTheCircularOnes)
{
    makeCircular();
    // The 1 has to turn into 80, which shows that circular articles do not keep the others from
    // being recomputed.
    change(articleRow(net), {{ar_akp, 1}});
    UpdatePrijzen(ctx);
    EXPECT_THAT(prompt.lastText().toStdString(), HasSubstr("bevat zichzelf:\nKAB BORD\nKAB KAST"));
    EXPECT_EQ(articleRow(board)[ar_akp], 0);
    EXPECT_EQ(articleRow(net)[ar_akp], 80);
}

TEST_F(CompositionTest, AnOlderCompositionCountsEveryRowAtLeastOnce)
{
    using namespace f_lnpx;
    add({{ln_cod, "A"}, {ln_aant, 2}, {ln_evv, 10}, {ln_kort, 10}});
    add({{ln_cod, "A"}, {ln_aant, 9}, {ln_totaal, true}, {ln_link, "B"}});
    add({{ln_cod, "B"}, {ln_evv, 5}});
    // The first row is 2 x 10 less 10 % = 18. The total row takes B once, not 9 times, and B's row
    // without a quantity counts as 1, so 5 is added.
    EXPECT_EQ(LinkVkp(ctx, "A"), 23);
}

} // namespace
} // namespace orbelin::test
