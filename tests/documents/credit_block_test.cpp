/*
 * Checks the credit block from accounting entry to order form: an open invoice feeds the
 * customer's balance, the balance blocks him, and the form then refuses him.
 */
#include "document_fixture.h"

#include "core/global_settings.h"
#include "core/sysvar.h"
#include "finance/customer_credit.h"
#include "schema/hipx.h"

namespace orbelin::test {
namespace {

using enum DocumentKind;

/// Dupont reaches his own limit of 500.00 in the accounting; Maes owes nothing under the general limit of 0.
class CreditBlockTest : public DocumentTest {
protected:
    CreditBlockTest()
    {
        // The financial year matches hi_bkj of the invoice added below.
        ctx.ms.ms_lbj = "2026";
        ctx.sysvar.krediet = 0;
        change(*ctx.db.find(klpx::tag::code, {dupont}), {{klpx::kl_limiet, 500}});
        using namespace hipx;
        add({{hi_bkj, 2026},
             {hi_afk, model::invoiceJournal},
             {hi_bnr, 1},
             {hi_cde, "K"},
             {hi_drk, dupont},
             {hi_dok, "F"},
             {hi_vvd, firm.clock.today()},
             {hi_bbf, 500}});
    }
};

TEST_F(CreditBlockTest, ACustomerBlockedAtHisLimitCannotOrderAgain)
{
    // Balances are refreshed first, because the blocking step has to see the invoice of 500.
    updateCustomerBalances(ctx);
    const std::vector<BlockedCustomer> blocked = blockCustomersOverLimit(ctx);
    // Reaching the limit is enough, 500 against 500, yet Maes with 0 against 0 stays off the list.
    ASSERT_EQ(blocked.size(), 1u);
    EXPECT_EQ(blocked[0].klant, dupont);
    EXPECT_EQ(blocked[0].openstaand, 500);

    auto order = editor(Order, ctx);
    ASSERT_TRUE(order->form().nvNew());
    // Drops earlier texts so that the refusal must be the only one.
    prompt.takeTexts();
    EXPECT_FALSE(order->chooseCustomer(dupont));
    EXPECT_EQ(prompt.takeTexts(), QStringList{"Klant is geblokkeerd!"});
    EXPECT_TRUE(order->chooseCustomer(maes));
}

} // namespace
} // namespace orbelin::test
