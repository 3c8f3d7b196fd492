/*
 * Compares, per supplier, the value of goods received with the purchase invoices booked in the
 * same periods. The fixture inserts suppliers, receipts and invoices straight into their tables.
 * It then builds a selection from the firm's book year periods and flattens the result into tuples
 * that can be compared whole. The last test covers the list of periods that such a selection is
 * built from.
 */
#include "finance/purchase_invoice_check.h"
#include "platform/db/database.h"
#include "schema/f_bvpx.h"
#include "schema/hipx.h"
#include "schema/lvpx.h"
#include "schema/pepx.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

/// Goods received from suppliers and their invoices as the accounting booked them.
class PurchaseInvoiceCheck : public FirmTest {
protected:
    void SetUp() override
    {
        // The codes, names and search names sort differently: by name L3 comes before L1, by code
        // and by search name it comes after.
        supplier("L1", "Kabelfabriek", "B");
        supplier("L2", "Alleen facturen", "A");
        supplier("L3", "Armaturen", "C");
    }

    void supplier(const QString& code, const QString& name, const QString& searchName)
    {
        ctx.db.insert(
            db::Row(lvpx::table).set(lvpx::lv_cod, code).set(lvpx::lv_nam, name).set(lvpx::lv_opv, searchName));
    }

    // The defaults describe a receipt that counts. A test changes the kind or the direction to
    // make one that must be left out.
    void receipt(const QString& supplier, QDate day, const Decimal& quantity, const Decimal& price,
                 const QString& unit = "ST", const QString& kind = "A", const QString& direction = "I")
    {
        using namespace f_bvpx;
        ctx.db.insert(db::Row(f_bvpx::table)
                          .set(bv_dat, day)
                          .set(bv_lev, supplier)
                          .set(bv_aant, quantity)
                          .set(bv_akp, price)
                          .set(bv_ehc, unit)
                          .set(bv_dok, kind)
                          .set(bv_bew, direction));
    }

    // Books the amount under party code "L" in a purchase journal of 2026 unless told otherwise,
    // so each exception stands out in the call.
    void invoice(const QString& supplier, int period, const Decimal& amount, const QString& journalType = "A",
                 int year = 2026)
    {
        using namespace hipx;
        ctx.db.insert(db::Row(hipx::table)
                          .set(hi_bkj, year)
                          .set(hi_per, period)
                          .set(hi_cde, "L")
                          .set(hi_typ, journalType)
                          .set(hi_drk, supplier)
                          .set(hi_zcf, amount));
    }

    // Takes period numbers from 1 and uses them as positions in the list. This only works while no
    // earlier period is missing from it, because periods without both days are dropped. A number
    // outside the list makes at() throw.
    PurchaseInvoiceCheckSelection selection(int from, int to)
    {
        const std::vector<BookYearPeriod> periods = periodsWithDays(ctx, 2026);
        return {.bookYear = 2026, .from = periods.at(from - 1), .to = periods.at(to - 1)};
    }

    using Row = std::tuple<QString, Decimal, Decimal, Decimal>;
    // Keeps the order of the result, so a comparison also checks the sorting.
    std::vector<Row> rowsOf(const PurchaseInvoiceCheckSelection& chosen)
    {
        std::vector<Row> rows;
        for (const SupplierInvoiceCheck& row : purchaseInvoiceCheck(ctx, chosen))
            rows.emplace_back(row.Klant, row.BedragFak, row.BedragBoek, row.Verschil);
        return rows;
    }
};

TEST_F(PurchaseInvoiceCheck, SetTheGoodsReceivedInTheRangeAgainstThePurchaseInvoicesBookedInIt)
{
    ctx.ms.ms_aant = true;
    // 10 x 60 = 600, and 250 x 160 per 100 = 400 on the next line, together the 1000 expected for
    // L1.
    receipt("L1", QDate(2026, 3, 1), 10, 60);
    receipt("L1", QDate(2026, 4, 30), 250, 160, "100"); // a price per 100
    receipt("L1", QDate(2026, 5, 1), 1, 999);           // after the range
    // This receipt has direction "O" and the next one kind "L". Either would add 999 to L1 if it
    // were counted.
    receipt("L1", QDate(2026, 3, 5), 1, 999, "ST", "A", "O");
    receipt("L1", QDate(2026, 3, 5), 1, 999, "ST", "L");
    // Only this 900 and the 50 below count for L1, which makes 950 and a difference of 50.
    invoice("L1", 3, 900);
    invoice("L1", 4, 50);
    invoice("L1", 4, 70, "F"); // a payment in the financial journal
    invoice("L1", 5, 80);
    invoice("L1", 3, 80, "A", 2025);
    invoice("L2", 3, 400); // invoices without goods
    // 3 x 1.115 = 3.345, rounded to 3.35.
    receipt("L3", QDate(2026, 4, 2), 3, 1.115_d);

    // L2 has invoices but no goods, and gets no row at all.
    EXPECT_EQ(rowsOf(selection(3, 4)), (std::vector<Row>{{"L3", 3.35_d, 0, 3.35_d}, {"L1", 1000, 950, 50}})); // by name
    PurchaseInvoiceCheckSelection byCode = selection(3, 4);
    byCode.order = SupplierOrder::Code;
    EXPECT_EQ(std::get<0>(rowsOf(byCode).front()), "L1");
    byCode.order = SupplierOrder::SearchName;
    EXPECT_EQ(std::get<0>(rowsOf(byCode).front()), "L1");

    // One period, and one supplier by its exact code.
    PurchaseInvoiceCheckSelection one = selection(4, 4);
    one.supplier = "L1";
    // In period 4 alone, 400 of goods stands against the one invoice of 50.
    EXPECT_EQ(rowsOf(one), (std::vector<Row>{{"L1", 400, 50, 350}}));
    // "L" begins every supplier code here but equals none, so nothing is found.
    one.supplier = "L";
    EXPECT_TRUE(rowsOf(one).empty());
}

TEST_F(PurchaseInvoiceCheck, OfferOnlyThePeriodsThatHaveBothTheirDays)
{
    using namespace pepx;
    ASSERT_EQ(periodsWithDays(ctx, 2026).size(), 12u);
    // Emptying the last day of period 12 is enough to drop it from the list, though its first day
    // is still there.
    ctx.db.update(pepx::table, pe_bkj == Decimal(2026) && pe_per == Decimal(12), {db::assign(pe_eda, QDate())});
    const std::vector<BookYearPeriod> periods = periodsWithDays(ctx, 2026);
    ASSERT_EQ(periods.size(), 11u);
    EXPECT_EQ(periods.front().first, QDate(2026, 1, 1));
    EXPECT_EQ(periods.back().period, 11);
    // A year without periods gives an empty list, not an error.
    EXPECT_TRUE(periodsWithDays(ctx, 1999).empty());
}

} // namespace
} // namespace orbelin::test
