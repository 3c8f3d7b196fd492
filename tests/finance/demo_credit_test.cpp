#include "finance/customer_credit.h"
#include "platform/db/database.h"
#include "schema/hipx.h"
#include "schema/klpx.h"
#include "setup/demo_firm.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

using namespace klpx;

using DemoCredit = FirmTest;

// The demo books two years of sales, over more than one book year, while the credit balances and the ageing read the
// current book year alone: what the customers still owe must stand there, so that "Berekenen saldo's kredieten" finds
// the balances that the demo's customers were given, and no customer who owes money is shown a credit.
TEST_F(DemoCredit, TheBalancesOfTheCustomersAreThoseThatTheCreditRunFinds)
{
    fillDemoFirm(ctx);
    ASSERT_TRUE(ctx.db.exists(db::Query(hipx::table).where(hipx::hi_bkj < ctx.clock.today().year())))
        << "the accounting spans more than the current book year";
    const auto computed = computeCustomerTotals(ctx);
    int compared = 0;
    ctx.db.each(db::Query(klpx::table).select({kl_cod, kl_totop, kl_totvv}), [&](const db::Record& customer) {
        const auto found = computed.find(customer[kl_cod]);
        const CustomerTotals totals = found == computed.end() ? CustomerTotals{} : found->second;
        EXPECT_EQ(totals.totop, customer[kl_totop]) << customer[kl_cod].toStdString();
        EXPECT_EQ(totals.totvv, customer[kl_totvv]) << customer[kl_cod].toStdString();
        ++compared;
    });
    EXPECT_GT(compared, 10);
}

} // namespace
} // namespace orbelin::test
