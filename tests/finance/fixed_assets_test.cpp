/*
 * Checks the sums behind fixed-asset cards without opening a form: what may be depreciated this
 * year, the book value, the months that count and the refusals before a card is stored. The
 * fixture sets the book year of the depreciations and the periods from which the months are
 * counted. Its card() builds a row in memory and lets the finance functions derive the amounts.
 * Tests that change fields on that row afterwards must call the recompute function themselves, as
 * setting a field derives nothing.
 */
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "finance/fixed_assets.h"
#include "platform/db/database.h"
#include "schema/afpx.h"
#include "schema/bapx.h"
#include "schema/pepx.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

using namespace afpx;

class FixedAssets : public EmptyFirmTest {
protected:
    FixedAssets()
    {
        // startAssetCard() and newAssetNumberRefusal() take their book year from this setting, so
        // it must be filled before either is called.
        ctx.ms.ms_afslbj = "2026";
        for (int period = 1; period <= 12; ++period) {
            // A period runs from the first to the last day of its month: 1 February plus a month
            // less a day gives 28 February 2026.
            const QDate first(2026, period, 1);
            ctx.db.insert(db::Row(pepx::table)
                              .set(pepx::pe_bkj, 2026)
                              .set(pepx::pe_per, period)
                              .set(pepx::pe_bda, first)
                              .set(pepx::pe_eda, first.addMonths(1).addDays(-1)));
        }
        // A closing period without dates does not count.
        ctx.db.insert(db::Row(pepx::table).set(pepx::pe_bkj, 2026).set(pepx::pe_per, 13));
    }

    // What a case may vary. The defaults give 10,000.00 straight-line over 5 years, so 2,000.00 a
    // year, and a case names just the fields that differ.
    struct Card {
        QString method = "L";
        int years = 5;
        Decimal value = 10000;
        int months = 12;
        // Counted back from 2026 to the card's first year: 3 puts af_asjaar at 2023.
        int yearsAgo = 0;
        // Goes into both af_afbb and af_afeb, which a test that changes one by hand must keep
        // equal.
        Decimal depreciatedBefore = 0;
        Decimal alreadyOnCard = 0;
    };

    /// A card as the form makes it: its defaults, the method and years, then the acquisition value.
    db::Row card(const Card& given)
    {
        db::Row row(table);
        startAssetCard(ctx, row);
        row.set(af_activa, "000001")
            .set(af_methode, given.method)
            .set(af_aantjr, given.years)
            .set(af_rente, percentageFromYears(given.method, given.years))
            .set(af_aantmnd, given.months)
            .set(af_asjaar, 2026 - given.yearsAgo)
            .set(af_afbb, given.depreciatedBefore)
            .set(af_afeb, given.depreciatedBefore)
            .set(af_beginaf, given.alreadyOnCard)
            .set(af_aw, given.value);
        // Comes last because it works from the fields set above: af_ineb, af_afbaar and af_boekw
        // follow from the value, the percentage, the months and the earlier depreciation.
        takeAcquisitionValue(ctx, row);
        return row;
    }
};

TEST_F(FixedAssets, ComputeWhatMayBeDepreciatedThisYear)
{
    struct Case {
        const char* what;
        Card card;
        Decimal percentage;
        Decimal depreciable;
        Decimal bookValue;
    };
    // A declining card takes the larger of two amounts: its percentage of what is left, counted at
    // 40 at most, and the straight line. Over 2 years that is 4,000.00 against 5,000.00; with
    // 7,000.00 already gone it is 1,200.00 against 2,000.00. A straight-line year stops at the
    // book value, so 8,500.00 depreciated leaves 1,500.00 instead of 2,000.00. Once the 5 years
    // are over, the 3,000.00 that is left may go at once.
    const Case cases[] = {
        {"straight-line over 5 years", {}, 20, 2000, 10000},
        {"straight-line, 6 months", {.months = 6}, 20, 1000, 10000},
        {"declining over 5 years", {.method = "D"}, 40, 4000, 10000},
        {"declining over 2 years: 100 %, of which 40 counts, below the straight line",
         {.method = "D", .years = 2},
         100,
         5000,
         10000},
        {"declining that fell below the straight line takes it",
         {.method = "D", .yearsAgo = 3, .depreciatedBefore = 7000},
         40,
         2000,
         3000},
        {"more than is left takes what is left", {.yearsAgo = 4, .depreciatedBefore = 8500}, 20, 1500, 1500},
        {"the year after the last one takes the whole remainder",
         {.yearsAgo = 5, .depreciatedBefore = 7000},
         20,
         3000,
         3000},
        {"written off before the card", {.value = 4000, .alreadyOnCard = 4000}, 20, 0, 0},
        {"no depreciation", {.method = "G"}, 0, 0, 10000},
        {"no years: nothing, without dividing by zero", {.years = 0}, 0, 0, 10000},
    };
    for (const Case& item : cases) {
        // Names the case in a failure, since all cases run through the same checks.
        SCOPED_TRACE(item.what);
        const db::Row row = card(item.card);
        EXPECT_EQ(row[af_rente], item.percentage);
        EXPECT_EQ(row[af_afbaar], item.depreciable);
        EXPECT_EQ(row[af_boekw], item.bookValue);
        EXPECT_EQ(row[af_ineb], item.card.value);
    }
}

TEST_F(FixedAssets, ATypedPercentageTakesThePlaceOfTheYears)
{
    ctx.sysvar.afpercent = true;
    db::Row row = card({});
    // The card still has its 5 years, which would give 20 %. The recomputation goes by the
    // percentage on the row: 10,000.00 x 25 % = 2,500.00.
    row.set(af_rente, 25);
    recomputeDepreciable(ctx, row);
    EXPECT_EQ(row[af_afbaar], 2500_d);
    // Declining: 30 % of what is left, against the straight line at half the percentage.
    row.set(af_methode, "D").set(af_rente, 30);
    recomputeDepreciable(ctx, row);
    EXPECT_EQ(row[af_afbaar], 3000_d);
    // Leaves 2,000.00. The straight line is still 15 % of the full 10,000.00, not of the
    // remainder, and its 1,500.00 fits in what is left.
    row.set(af_afbb, 8000).set(af_afeb, 8000);
    recomputeDepreciable(ctx, row);
    EXPECT_EQ(row[af_afbaar], 1500_d) << "600.00 declining is below 1,500.00 straight-line";
}

TEST_F(FixedAssets, RoundToTheCurrencyAndCountPiecesOutOfUse)
{
    // 1,000.00 x 20 % x 7 / 12 = 116.666..., which is rounded to cents in euro and to whole francs
    // below.
    db::Row row = card({.value = 1000, .months = 7});
    EXPECT_EQ(row[af_afbaar], 116.67_d);
    row.set(af_munt, "BEF");
    recomputeDepreciable(ctx, row);
    EXPECT_EQ(row[af_afbaar], 117_d);

    // The share is 100.00 x 1 / 3 = 33.33, and the book value becomes 1,000.00 - 33.33 = 966.67.
    row.set(af_munt, "EUR").set(af_beginaf, 100).set(af_stuks, 3).set(af_buiten, 1);
    EXPECT_EQ(ReedsAf(row), 33.33_d);
    recomputeBookValue(row);
    EXPECT_EQ(row[af_boekw], 966.67_d);
    row.set(af_stuks, 0);
    EXPECT_EQ(ReedsAf(row), 0_d) << "no pieces: no division";
}

TEST_F(FixedAssets, ANonSmallFirmDepreciatesItsFirstYearByDays)
{
    ctx.sysvar.nietkmo = true;
    db::Row row = card({});
    // The months come out as 6, the periods from July on, but the amount goes by the 184 days from
    // 1 July up to and including 31 December. Six months would have given 1,000.00.
    row.set(af_dat, QDate(2026, 7, 1));
    EXPECT_EQ(monthsThisYear(ctx, row), 6);
    recomputeDepreciable(ctx, row);
    EXPECT_EQ(row[af_afbaar], 1008.22_d); // 2,000.00 x 184 / 365

    // The period in which the purchase falls counts as a whole month, even on its last day.
    row.set(af_dat, QDate(2026, 12, 31));
    EXPECT_EQ(monthsThisYear(ctx, row), 1);
    row.set(af_dat, QDate(2027, 1, 15));
    EXPECT_EQ(monthsThisYear(ctx, row), 0) << "bought after the year";
    row.set(af_dat, QDate());
    EXPECT_EQ(monthsThisYear(ctx, row), 12) << "without a date, the periods of the year";

    // In a later year the months count again, as for a small firm.
    row = card({.yearsAgo = 1});
    // The amount checked below was derived inside card(), before this date was set; the months are
    // counted anew.
    row.set(af_dat, QDate(2025, 7, 1));
    EXPECT_EQ(monthsThisYear(ctx, row), 12);
    EXPECT_EQ(row[af_afbaar], 2000_d);
}

TEST_F(FixedAssets, ANewCardStartsInTheBookYearOfTheDepreciations)
{
    db::Row row(table);
    startAssetCard(ctx, row);
    EXPECT_EQ(row[af_bkj], 2026_d);
    EXPECT_EQ(row[af_asjaar], 2026_d);
    EXPECT_EQ(row[af_munt], "EUR");
    EXPECT_EQ(row[af_aantjr], 1_d);
    EXPECT_EQ(row[af_stuks], 1_d);
    EXPECT_EQ(row[af_aantmnd], 12_d);

    // An empty text means no objection. The card has its default of one piece here, so just the
    // accounts are missing; the next check has it the other way round.
    EXPECT_EQ(assetCardRefusal(row), "Gelieve de rekeningnummers in te vullen!");
    row.set(af_reknr, "220000").set(af_afrek, "220009").set(af_kostrek, "630000").set(af_stuks, 0);
    EXPECT_EQ(assetCardRefusal(row), "Gelieve het aantal stuks in te geven!");
    row.set(af_stuks, 2);
    EXPECT_EQ(assetCardRefusal(row), "");

    ctx.db.insert(row.set(af_activa, "000007"));
    EXPECT_EQ(newAssetNumberRefusal(ctx, "000007"), "Nummer bestaat reeds");
    // A number is taken per book year, so moving the setting to 2027 frees it again.
    ctx.ms.ms_afslbj = "2027";
    EXPECT_EQ(newAssetNumberRefusal(ctx, "000007"), "") << "next year's card of the same asset";
}

TEST_F(FixedAssets, DeletingOneYearsCardKeepsTheLinesThatLastYearsCardStillOwns)
{
    const auto addCard = [&](const QString& number, int year) {
        db::Row row(table);
        ctx.db.insert(row.set(af_activa, number).set(af_bkj, year));
        return row;
    };
    // The lines carry the asset number without a year, so the cards of one asset in successive
    // years share them.
    const auto addLines = [&](const QString& number, int count) {
        for (int line = 0; line < count; ++line)
            ctx.db.insert(db::Row(bapx::table).set(bapx::ba_activa, number));
    };
    const auto linesOf = [&](const QString& number) {
        return ctx.db.count(db::Query(bapx::table).where(bapx::ba_activa == number));
    };
    addCard("000001", 2025);
    const db::Row thisYear = addCard("000001", 2026);
    const db::Row single = addCard("000002", 2026);
    addLines("000001", 3);
    addLines("000002", 2);

    // The card of 2025 has the same number and still needs the three lines, so nothing goes.
    ctx.db.transaction([&] { deleteAssetLines(ctx, thisYear); });
    EXPECT_EQ(linesOf("000001"), 3);
    // No other year has a card 000002, so its two lines go, and those of 000001 must not go with
    // them.
    ctx.db.transaction([&] { deleteAssetLines(ctx, single); });
    EXPECT_EQ(linesOf("000002"), 0);
    EXPECT_EQ(linesOf("000001"), 3);
}

} // namespace
} // namespace orbelin::test
