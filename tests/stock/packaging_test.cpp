/*
 * Checks the packaging balances per customer and supplier, and that layout expressions can call
 * the packaging functions. The balance test books through UpdLGLV and UpdLG and then reads the
 * three tables directly.
 */
#include "stock/packaging.h"

#include "core/expression_library.h"
#include "core/expression_scope.h"
#include "core/keyed_rows.h"
#include "platform/expr/expression.h"
#include "platform/values/clock.h"
#include "schema/f_lgklpx.h"
#include "schema/f_lglvpx.h"
#include "schema/f_lgpx.h"
#include "support/firm/firm.h"

namespace orbelin::test {

namespace {

class PackagingTest : public FirmTest {
protected:
    const QString customer = "000042";
};

} // namespace

TEST_F(PackagingTest, PackagingBalancesVanishAtZero)
{
    ctx.db.insert(rowWithKey(f_lgpx::tag::code, {"HASPEL"}));
    UpdLGLV(ctx, "HASPEL", "000007", 10, "L");
    UpdLG(ctx, "HASPEL", customer, 3, "DL");
    EXPECT_EQ(ctx.db.lookup(f_lgklpx::tag::code, {"HASPEL", customer}, f_lgklpx::lk_aantal), 3);
    UpdLG(ctx, "HASPEL", customer, -3);

    // The balance went from 3 back to 0, and its row is gone rather than kept with a zero. Stock
    // ends at 7, not back at 10.
    EXPECT_FALSE(ctx.db.exists(f_lgklpx::tag::code, {"HASPEL"}));
    EXPECT_EQ(ctx.db.lookup(f_lgpx::tag::code, {"HASPEL"}, f_lgpx::lg_voorraad), 7);
    EXPECT_EQ(ctx.db.lookup(f_lglvpx::tag::code, {"HASPEL"}, f_lglvpx::lglv_datum), firm.clock.today());
}

TEST_F(PackagingTest, LayoutsAskThroughTheFunctionsThatStockAdds)
{
    ctx.db.insert(rowWithKey(f_lgpx::tag::code, {"HASPEL"}).set(f_lgpx::lg_oms, "Haspel"));
    // Must come before the expression is built, because the expression takes its functions from
    // libraryFunctions(ctx).
    addLibraryFunctions(ctx, addPackagingFunctions);
    const Value description =
        expr::Expression("VerpakkingOmschrijving('HASPEL')", libraryFunctions(ctx)).evaluate(ContextScope(ctx));
    EXPECT_EQ(description, "Haspel");
}

} // namespace orbelin::test
