/*
 * Checks the five credit totals kept with each customer, and the blocking of customers who reach
 * their credit limit. The fixture writes ledger rows and one-line orders, delivery notes, returns
 * and invoices straight into the tables. updateCustomerBalances then recomputes the totals, and
 * the tests read them back from the customer's row. Blocking and the limit list work from the
 * stored totals, so in real use the recomputation has to come first.
 */
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "finance/customer_credit.h"
#include "platform/db/database.h"
#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_drpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_hrpx.h"
#include "schema/hipx.h"
#include "schema/klpx.h"
#include "schema/koersen.h"
#include "schema/mntpx.h"
#include "setup/model_dossier.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

using namespace klpx;

// A currency code that the test on foreign documents enters in the currency table itself, together
// with a rate.
constexpr char dollar[] = "000090";

class CustomerCreditTest : public FirmTest {
protected:
    CustomerCreditTest()
    {
        // Has to agree with the default book year of addLedgerLine, as rows of other years do not
        // count.
        ctx.ms.ms_lbj = "2026";
        addCustomer("000001", "ELEKTRO PEETERS");
    }

    QDate today() const { return ctx.clock.today(); }

    // A limit of 0 means that the customer has none of his own and the general limit in
    // ctx.sysvar.krediet applies.
    void addCustomer(const QString& code, const QString& name, Decimal limit = 0)
    {
        ctx.db.insert(db::Row(klpx::table).set(kl_cod, code).set(kl_nam, name).set(kl_limiet, limit));
    }

    /// A customer line of the accounting.
    void addLedgerLine(const QString& customer, const QString& kind, Decimal amount, QDate due, bool settled = false,
                       int bookYear = 2026)
    {
        using namespace hipx;
        // Static, so the numbers run on through all tests of the process and no two rows share
        // one.
        static int booking = 0;
        ctx.db.insert(db::Row(hipx::table)
                          .set(hi_bkj, bookYear)
                          .set(hi_afk, "VKF")
                          .set(hi_bnr, ++booking)
                          .set(hi_cde, "K")
                          .set(hi_drk, customer)
                          .set(hi_dok, kind)
                          .set(hi_vvd, due)
                          .set(hi_bbf, amount)
                          .set(hi_aaz, settled ? "1" : ""));
    }

    /// `left` of the ordered quantity still to deliver.
    void addOrder(const QString& number, const QString& currency, Decimal left, Decimal price,
                  const QString& closed = "")
    {
        using namespace f_hopx;
        using namespace f_dopx;
        // Header and line are tied by the order number, and both name the customer. The quantity
        // stored is what is still to be delivered, not what was ordered.
        ctx.db.insert(
            db::Row(f_hopx::table).set(ho_nr, number).set(ho_klt, "000001").set(ho_dat, today()).set(ho_mnt, currency));
        ctx.db.insert(db::Row(f_dopx::table)
                          .set(do_nr, number)
                          .set(do_rnr, "000020")
                          .set(do_det, "000020")
                          .set(do_klt, "000001")
                          .set(do_aant, left)
                          .set(do_vkp, price)
                          .set(do_vke, model::piece)
                          .set(do_afboekcode, closed));
    }

    void addDeliveryNote(const QString& number, Decimal quantity, Decimal price, Decimal discount = 0)
    {
        using namespace f_hlpx;
        using namespace f_dlpx;
        ctx.db.insert(db::Row(f_hlpx::table)
                          .set(hl_nrl, number)
                          .set(hl_klt, "000001")
                          .set(hl_dat, today())
                          .set(hl_mnt, model::euro));
        ctx.db.insert(db::Row(f_dlpx::table)
                          .set(dl_nrl, number)
                          .set(dl_det, "000020")
                          .set(dl_aant, quantity)
                          .set(dl_vkp, price)
                          .set(dl_kort, discount)
                          .set(dl_vke, model::piece));
    }

    // The quantity is stored as a positive number; the recomputation is what subtracts a return
    // from the delivery notes.
    void addReturn(const QString& number, Decimal quantity, Decimal price)
    {
        using namespace f_hrpx;
        using namespace f_drpx;
        ctx.db.insert(db::Row(f_hrpx::table)
                          .set(hr_nr, number)
                          .set(hr_klt, "000001")
                          .set(hr_dat, today())
                          .set(hr_mnt, model::euro));
        ctx.db.insert(db::Row(f_drpx::table)
                          .set(dr_nr, number)
                          .set(dr_det, "000020")
                          .set(dr_aant, quantity)
                          .set(dr_vkp, price)
                          .set(dr_vke, model::piece));
    }

    // Kind F or K decides the sign in the total. A credit note is stored with a positive quantity
    // as well.
    void addInvoice(const QString& kind, const QString& number, Decimal quantity, Decimal price)
    {
        using namespace f_hfpx;
        using namespace f_dfpx;
        ctx.db.insert(db::Row(f_hfpx::table)
                          .set(hf_doc, kind)
                          .set(hf_nr, number)
                          .set(hf_klt, "000001")
                          .set(hf_dat, today())
                          .set(hf_mnt, model::euro));
        ctx.db.insert(db::Row(f_dfpx::table)
                          .set(df_doc, kind)
                          .set(df_nr, number)
                          .set(df_det, "000020")
                          .set(df_aant, quantity)
                          .set(df_vkp, price)
                          .set(df_vke, model::piece));
    }

    db::Row customer(const QString& code = "000001") { return ctx.db.find(klpx::tag::code, {code}).value(); }

    // Reads the row again on each call, so it shows what is in the database now. The values are
    // filled in by position and must follow the field order of CustomerTotals.
    CustomerTotals storedTotals(const QString& code = "000001")
    {
        const db::Row row = customer(code);
        return {row[kl_totop], row[kl_totvv], row[kl_totord], row[kl_totlvb], row[kl_totfak]};
    }
};

TEST_F(CustomerCreditTest, RecomputesTheFiveTotalsFromTheLedgerAndTheOpenDocuments)
{
    // This settled invoice and its payment cancel out in the open total. What remains is 500 + 200
    // + 300 = 1000, without the 999 of 2025.
    addLedgerLine("000001", "F", 1000, today().addDays(-40), true);
    addLedgerLine("000001", "V", -1000, today().addDays(-35), true);
    addLedgerLine("000001", "F", 500, today().addDays(-10));
    addLedgerLine("000001", "F", 200, today().addDays(5));
    addLedgerLine("000001", "F", 300, QDate()); // no due date: not overdue, as the ageing balance has it
    addLedgerLine("000001", "F", 999, today().addDays(-10), false, 2025); // another book year
    // Worth 4 x 25 = 100. The closed order below would have added 120.
    addOrder("00000001", model::euro, 4, 25);                             // 4 of 10 left
    addOrder("00000002", model::euro, 3, 40, "J");                        // closed
    // Delivered goods less returned goods: 4 x 25 - 1 x 30 = 70.
    addDeliveryNote("00000001", 4, 25);
    addReturn("00000001", 1, 30);
    // A credit note not yet booked lowers the invoice total: 2 x 25 gives -50.
    addInvoice("K", "00000001", 2, 25);

    const BalanceRun run = updateCustomerBalances(ctx, "000001");
    EXPECT_EQ(run.customers, 1);
    const CustomerTotals totals = storedTotals();
    EXPECT_EQ(totals.totop, 1000);
    EXPECT_EQ(totals.totvv, 500); // the settled invoice 40 days overdue is no longer overdue
    EXPECT_EQ(totals.totord, 100);
    EXPECT_EQ(totals.totlvb, 70);
    EXPECT_EQ(totals.totfak, -50);

    // Nothing changed: nothing is written again.
    EXPECT_EQ(updateCustomerBalances(ctx).changed, 0);
}

TEST_F(CustomerCreditTest, AnEditOfTheCustomerMadeMeanwhileKeepsTheNewTotals)
{
    db::Row edited = customer(); // as a customer form open elsewhere holds it
    addLedgerLine("000001", "F", 250, today());
    updateCustomerBalances(ctx);
    // The row was read before the recomputation and still holds the old total. Saving it must
    // write the new name without putting that old total back over 250.
    ctx.db.save(edited.set(kl_nam, "ELEKTRO PEETERS BV"));
    EXPECT_EQ(storedTotals().totop, 250);
    EXPECT_EQ(customer()[kl_nam], "ELEKTRO PEETERS BV");
}

TEST_F(CustomerCreditTest, ALineIsWorthItsNetPricePerSalesUnit)
{
    // The net price is rounded to this number of decimals before it is multiplied by the quantity.
    ctx.ms.ms_prtdec = 2;
    // 12.345 less 10 % is 11.1105, to the price decimals 11.11; three of them 33.33.
    EXPECT_EQ(creditLineValue(ctx, 3, 12.345_d, 10, model::piece), 33.33_d);
    EXPECT_EQ(creditLineValue(ctx, 0, 12, 0, model::piece), 0);
    // The same line as a stored delivery note must give the same value, so the recomputation and
    // creditLineValue have to agree.
    addDeliveryNote("00000007", 3, 12.345_d, 10);
    updateCustomerBalances(ctx, "000001");
    EXPECT_EQ(storedTotals().totlvb, 33.33_d);
}

TEST_F(CustomerCreditTest, AForeignDocumentCountsInTheStandardCurrencyAtItsDate)
{
    ctx.db.insert(db::Row(mntpx::table).set(mntpx::mt_cod, dollar).set(mntpx::mt_munt, "USD"));
    // The rate is 30 days old and the order is of today, so the latest rate before the document
    // date has to be found. At 1.25 dollars to the euro, 250 dollars become 200.
    ctx.db.insert(db::Row(koersen::table)
                      .set(koersen::ks_munt, dollar)
                      .set(koersen::ks_dat, today().addDays(-30))
                      .set(koersen::ks_coef2, 1.25_d));
    addOrder("00000003", dollar, 10, 25); // 250 dollars
    updateCustomerBalances(ctx, "000001");
    EXPECT_EQ(storedTotals().totord, 200);
}

TEST_F(CustomerCreditTest, AnEmptyNumberRecomputesEveryCustomerAndAnotherNumberOnlyHim)
{
    addCustomer("000002", "ALU DE SMET");
    // A total that no ledger row supports. As long as it reads 55, this customer has not been
    // recomputed.
    ctx.db.update(klpx::table, kl_cod == "000002", {db::assign(kl_totop, Decimal(55))});
    addLedgerLine("000002", "F", 80, today());
    addLedgerLine("000001", "F", 20, today());

    updateCustomerBalances(ctx, "000001");
    EXPECT_EQ(storedTotals("000001").totop, 20);
    EXPECT_EQ(storedTotals("000002").totop, 55);
    EXPECT_EQ(updateCustomerBalances(ctx, "999999").customers, 0);

    // Customers without any ledger row must be visited too, or the old 55 would stay.
    ctx.db.remove(hipx::table, hipx::hi_drk == "000002");
    updateCustomerBalances(ctx);
    EXPECT_EQ(storedTotals("000002").totop, 0);

    // With no book year no ledger row counts, so the 20 of customer 000001 drops to 0 as well.
    ctx.ms.ms_lbj = "";
    updateCustomerBalances(ctx);
    EXPECT_EQ(storedTotals("000001").totop, 0);
}

// Being at the limit is enough to be blocked, but with a general limit of 0 that would also catch
// everyone who owes nothing. An open amount above zero is therefore a condition of its own.
TEST_F(CustomerCreditTest, BlocksThoseAtOrOverTheirLimitButNeverThoseWhoOweNothing)
{
    ctx.sysvar.krediet = 0;
    // The field blocked tells whether this run must block the customer, not whether he is blocked
    // in the end. So 000007 has false, although he is at 900 against a limit of 500.
    const struct {
        QString code;
        Decimal limit;
        Decimal open;
        bool blocked;
    } cases[] = {
        {"000002", 0, 0, false},                                       // general limit 0, owes nothing
        {"000003", 0, -20, false},                                     // owes less than nothing
        {"000004", 0, 10, true},                                       // general limit 0, owes something
        {"000005", 500, 500, true},                                    // exactly at his own limit
        {"000006", 500, 499.99_d, false}, {"000007", 500, 900, false}, // already blocked
    };
    for (const auto& each : cases) {
        addCustomer(each.code, "KLANT " + each.code, each.limit);
        // The open amount is set directly, without ledger rows, because blocking looks at the
        // stored total. A recomputation at this point would wipe it out.
        ctx.db.update(klpx::table, kl_cod == each.code,
                      {db::assign(kl_totop, each.open), db::assign(kl_geblok, each.code == "000007")});
    }

    const std::vector<BlockedCustomer> blocked = blockCustomersOverLimit(ctx);
    QStringList codes;
    for (const BlockedCustomer& each : blocked)
        codes << each.klant;
    EXPECT_EQ(codes, (QStringList{"000004", "000005"}));
    EXPECT_EQ(blocked[1].limiet, 500);
    EXPECT_EQ(blocked[1].openstaand, 500);
    for (const auto& each : cases)
        EXPECT_EQ(customer(each.code)[kl_geblok], each.blocked || each.code == "000007") << each.code.toStdString();
    // The result names just the customers blocked by that call, so a second run has none to
    // report.
    EXPECT_TRUE(blockCustomersOverLimit(ctx).empty());

    // The list of those over their limit takes the general limit where a customer has none of his own.
    ctx.sysvar.krediet = 5;
    QStringList over;
    for (const db::Row& row : ctx.db.rows(creditLimitList(ctx, CreditSelection::OverLimit)))
        over << row[kl_cod];
    // With the general limit at 5, customer 000004 is over it with 10. Unlike the blocking run,
    // the list also shows 000007, who was already blocked.
    EXPECT_EQ(over, (QStringList{"000004", "000005", "000007"}));
    // These are 000005, 000006 and 000007, the customers with a limit other than 0.
    EXPECT_EQ(ctx.db.rows(creditLimitList(ctx, CreditSelection::WithOwnLimit)).size(), 3u);
}

} // namespace
} // namespace orbelin::test
