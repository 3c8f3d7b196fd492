/*
 * Checks the article lookups that price formulas and layouts rely on: descriptions, reel lengths,
 * unit names and price rounding. The tests store rows in the fixture's database and call the
 * functions directly. The last one goes through the expression evaluator, where the functions must
 * first be added to the library.
 */
#include "pricing/article_facts.h"

#include "core/expression_library.h"
#include "core/expression_scope.h"
#include "core/keyed_rows.h"
#include "platform/expr/expression.h"
#include "schema/bobijn.h"
#include "schema/f_arpx.h"
#include "schema/f_ehpx.h"
#include "schema/prijsafrondingen.h"
#include "support/firm/firm.h"

namespace orbelin::test {

namespace {

using ArticleFactsTest = FirmTest;

} // namespace

TEST_F(ArticleFactsTest, ArticlesAreFoundByGroupAndCode)
{
    ctx.db.insert(rowWithKey(f_arpx::tag::arcod, {"LI", "SPOT"}).set(f_arpx::ar_omn, " Spot"));
    EXPECT_EQ(getArtikel_Oms(ctx, "LI SPOT"), "Spot");
    // Two reels of 12.5 add up to 25. The code has to match whole, so LI SP finds no reel and
    // gives 0.
    for (const char* reel : {"1", "2"}) {
        ctx.db.insert(
            rowWithKey(bobijn::tag::artikel, {"LI", "SPOT"}).set(bobijn::bob_nr, reel).set(bobijn::bob_lengte, 12.5_d));
    }
    EXPECT_EQ(TotLengte(ctx, "LI SPOT"), 25);
    EXPECT_EQ(TotLengte(ctx, "LI SP"), 0);

    ctx.db.insert(rowWithKey(f_ehpx::tag::ehcode, {"900"}).set(f_ehpx::eh_omn, "HASPEL").set(f_ehpx::eh_omf, "TOURET"));
    // HASP finds HASPEL by its beginning and gives TOURET in F; a unit without a text in E comes
    // back as entered.
    EXPECT_EQ(TaalEH(ctx, "F", "HASP") + TaalEH(ctx, "E", "HASP") + TaalEH(ctx, "F", ""), "TOURETHASP");
}

TEST_F(ArticleFactsTest, RoundingTableFillsItself)
{
    EXPECT_EQ(prijsbepaling(ctx, 0.5_d), 0);
    EXPECT_EQ(ctx.db.count(db::Query(prijsafrondingen::table)), 100);
    // Both prices give 0, yet one message is expected: a result of 0 does not by itself mean that
    // a rounding was missing.
    EXPECT_EQ(prijsbepaling(ctx, 0.505_d), 0);
    EXPECT_EQ(prompt.texts(), QStringList{"Er is geen afronding gevonden voor deze prijs !"});
}

TEST_F(ArticleFactsTest, LayoutsAskThroughTheFunctionsThatPricingAdds)
{
    ctx.db.insert(rowWithKey(f_arpx::tag::arcod, {"LI", "SPOT"}).set(f_arpx::ar_omn, "Spot"));
    const auto evaluate = [this](const QString& text) {
        return expr::Expression(text, libraryFunctions(ctx)).evaluate(ContextScope(ctx));
    };
    EXPECT_THROW(evaluate("getArtikel_Oms('LI SPOT')"), expr::Error) << "the core alone knows no articles";

    addLibraryFunctions(ctx, addArticleFunctions);
    // Adding the same functions twice must leave evaluation working.
    addLibraryFunctions(ctx, addArticleFunctions);
    EXPECT_EQ(evaluate("getArtikel_Oms('LI SPOT') + TaalEH('F', 'XYZ')"), "SpotXYZ");
    EXPECT_EQ(evaluate("VR('x') + getArtikel_Oms('LI SPOT')"), "Spot") << "beside the core's own";
}

} // namespace orbelin::test
