/*
 * Tests lookups in the accounting against a firm that starts empty: the book period of a date, the
 * VAT class of a purchase account, whether a customer has bookings, and the claim on a journal.
 * Each test inserts the rows it needs and calls the functions directly. The last test formats a
 * payment reference and needs no database.
 */
#include "finance/accounting_periods.h"
#include "schema/hipx.h"
#include "schema/pepx.h"
#include "schema/rkpx.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

class AccountingPeriods : public EmptyFirmTest {
protected:
    /// Twelve monthly periods from the first month on.
    void addBookYear(int year, int firstMonth)
    {
        using namespace pepx;
        // The book year is named after the year it starts in: year 2025 from July has March 2026
        // as period 9.
        const QDate first(year, firstMonth, 1);
        for (int period = 1; period <= 12; ++period) {
            const QDate start = first.addMonths(period - 1);
            ctx.db.insert(db::Row(pepx::table)
                              .set(pe_bkj, year)
                              .set(pe_per, period)
                              .set(pe_bda, start)
                              .set(pe_eda, start.addMonths(1).addDays(-1)));
        }
    }
};

TEST_F(AccountingPeriods, FindThePeriodOfADate)
{
    // Leaves two gaps, 2021 to 2023 and January to June 2025, so a date can lie after a period and
    // still belong to none.
    addBookYear(2020, 1);
    addBookYear(2024, 1);
    addBookYear(2025, 7);
    struct Case {
        QDate date;
        std::optional<std::pair<int, int>> expected;
    };
    const Case cases[] = {
        {QDate(2024, 12, 31), std::pair{2024, 12}},
        {QDate(2024, 1, 1), std::pair{2024, 1}},
        {QDate(2026, 3, 15), std::pair{2025, 9}}, // a book year from July
        {QDate(2025, 6, 30), std::nullopt},       // between the two book years
        {QDate(2019, 12, 31), std::nullopt},      // before the first one
        {QDate(2023, 5, 1), std::nullopt},        // a year without periods
        {QDate(), std::nullopt},
    };
    for (const Case& item : cases) {
        const std::optional<BookPeriod> found = findBookPeriod(ctx, item.date);
        // Compares presence first and stops on a difference, since found is dereferenced below.
        ASSERT_EQ(found.has_value(), item.expected.has_value()) << item.date.toString().toStdString();
        if (found) {
            EXPECT_EQ(found->year, item.expected->first);
            EXPECT_EQ(found->period, item.expected->second);
        }
    }
    EXPECT_EQ(Get_Datum_Periode(ctx, 2024, 2), QDate(2024, 2, 1));
    EXPECT_EQ(Get_Datum_Periode(ctx, 2024, 2, "E"), QDate(2024, 2, 29));
    // A period that does not exist gives an empty date.
    EXPECT_EQ(Get_Datum_Periode(ctx, 2024, 13), QDate());
}

TEST_F(AccountingPeriods, TellTheVatClassOfAPurchaseAccount)
{
    // What the account itself says goes before its number: 604100 becomes D, while the similar
    // 604000 gives H.
    ctx.db.insert(db::Row(rkpx::table).set(rkpx::rk_cod, "604100").set(rkpx::rk_btwinfo, "D"));
    const std::pair<const char*, const char*> cases[] = {
        {"604000", "H"}, {"615000", "D"}, {"230000", "I"}, {"280000", "B"}, {"400000", "B"}, {"604100", "D"},
    };
    for (const auto& [account, kind] : cases)
        EXPECT_EQ(Bepaal_Btw_Info_Aankoop(ctx, account), kind) << account;
}

TEST_F(AccountingPeriods, FindCustomersInTheAccountingOfSixYears)
{
    // Counting back from 2026, six years reach to 2021, so K1 is found and K2, booked in 2019, is
    // not. K3 lies within the years but has a line of kind L, which does not count as a customer.
    ctx.ms.ms_lbj = "2026";
    ctx.db.insert(db::Row(hipx::table).set(hipx::hi_bkj, 2021).set(hipx::hi_cde, "K").set(hipx::hi_drk, "K1"));
    ctx.db.insert(db::Row(hipx::table).set(hipx::hi_bkj, 2019).set(hipx::hi_cde, "K").set(hipx::hi_drk, "K2"));
    ctx.db.insert(db::Row(hipx::table).set(hipx::hi_bkj, 2026).set(hipx::hi_cde, "L").set(hipx::hi_drk, "K3"));
    EXPECT_TRUE(KlantInBoekhouding(ctx, "K1"));
    EXPECT_FALSE(KlantInBoekhouding(ctx, "K2"));
    EXPECT_FALSE(KlantInBoekhouding(ctx, "K3"));
}

TEST_F(AccountingPeriods, ClaimAJournalForOneUserAtATime)
{
    db::EditLock mine;
    EXPECT_EQ(Logging_Dagboek(ctx, "VKF", mine), "");
    // Claiming again with the lock already held succeeds; an empty text means that the journal is
    // free to use.
    EXPECT_EQ(Logging_Dagboek(ctx, "VKF", mine), "");

    TestUser bob(firm, "BOB");
    db::EditLock his;
    // The refusal names the user who holds the journal, and the same lock object can be used again
    // after the release.
    EXPECT_EQ(Logging_Dagboek(bob.ctx, "VKF", his), "Gebruiker ANN is aan het boeken");
    mine.release();
    EXPECT_EQ(Logging_Dagboek(bob.ctx, "VKF", his), "");
}

TEST(PaymentReference, PrintsInThreeGroups)
{
    // Surrounding spaces are dropped and the twelve digits are split into three, four and five.
    EXPECT_EQ(ogm_formaat(" 123456789002 "), "***123/4567/89002***");
}

} // namespace
} // namespace orbelin::test
