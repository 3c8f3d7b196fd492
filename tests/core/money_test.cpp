/*
 * Checks the arithmetic of money: conversion at dated exchange rates, the second currency at fixed
 * euro rates, percentages, unit prices and VAT by code. The fixture sets euro as the standard
 * currency with four VAT rates, and each test adds the rates it needs. Results are compared
 * exactly, so the expected values also fix how far each function rounds and what it gives when a
 * rate is absent.
 */
#include "core/amounts.h"
#include "core/currency.h"
#include "core/date_format.h"
#include "core/vat.h"
#include "schema/koersen.h"
#include "schema/mntpx.h"
#include "support/firm/firm.h"

namespace orbelin::test {

namespace {

class MoneyTest : public FirmTest {
protected:
    MoneyTest()
    {
        ctx.ms.ms_munt = "EURO";
        ctx.ms.ms_muntafk = "EUR";
        // VAT codes are the numbers of these fields: "3" means 21 percent, "4" means 5.5, and "2"
        // exists with a rate of zero.
        ctx.ms.ms_btw1 = 6;
        ctx.ms.ms_btw2 = 0;
        ctx.ms.ms_btw3 = 21;
        ctx.ms.ms_btw4 = 5.5_d;
        ctx.ms.buildLists();
    }

    // The two coefficients run in opposite directions: perEuro is foreign units for one euro,
    // francs is what one foreign unit costs in francs. Which one a conversion uses depends on
    // ms_muntafk.
    void addRate(const QString& currency, QDate from, Decimal perEuro, Decimal francs = 0)
    {
        using namespace koersen;
        ctx.db.insert(
            db::Row(table).set(ks_munt, currency).set(ks_dat, from).set(ks_coef2, perEuro).set(ks_coef, francs));
    }

    void addCurrency(const QString& code, Decimal fixedRate)
    {
        ctx.db.insert(db::Row(mntpx::table).set(mntpx::mt_cod, code).set(mntpx::mt_euro, fixedRate));
    }
};

} // namespace

TEST_F(MoneyTest, TakesTheRateThatHoldsOnTheDay)
{
    addRate("USD", {2026, 6, 1}, 1.3_d);
    addRate("USD", {2026, 3, 1}, 1.1_d, 36.5_d);
    // A second rate for the same day, entered later, wins over the 1.3 above. The rates go in out
    // of date order, and USE is a neighbouring code that must not be picked for USD.
    addRate("USD", {2026, 6, 1}, 1.2_d);
    addRate("USE", {2026, 7, 1}, 9);

    // A day before the first rate takes that first rate, the day before a change still has the old
    // one, and a day after the last keeps the last.
    const QList<std::pair<QDate, Decimal>> expected = {
        {{2026, 1, 1}, 110}, {{2026, 5, 31}, 110}, {{2026, 6, 1}, 120}, {{2027, 1, 1}, 120}, {{}, 120}};
    for (const auto& [date, dollars] : expected)
        EXPECT_EQ(PrMunt(ctx, date, "USD", 100), dollars);
    EXPECT_EQ(PrMunt(ctx, {2026, 4, 1}, "USD", 100, Conversion::ToStandard), 90.9091_d);
    EXPECT_EQ(PrMuntCoef(ctx, {2026, 4, 1}, "USD"), 1.1_d);

    ctx.ms.ms_muntafk = "BEF";
    // In francs the sum turns round: 100 dollars times 36.5 is 3650 francs, and 100 francs divided
    // by 36.5 is 2.7397 dollars.
    EXPECT_EQ(PrMunt(ctx, {2026, 4, 1}, "USD", 100, Conversion::ToStandard), 3650);
    EXPECT_EQ(PrMunt(ctx, {2026, 4, 1}, "USD", 100), 2.7397_d);
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(MoneyTest, AMissingRateNeverPassesAsZero)
{
    EXPECT_EQ(PrMunt(ctx, {}, "EURO", 12.5_d), 12.5_d);
    // The standard currency, or none, needs no rate, and the amount comes back unrounded with all
    // six decimals.
    EXPECT_EQ(PrMunt(ctx, {}, "", 0.123456_d), 0.123456_d);
    EXPECT_EQ(PrMuntCoef(ctx, {}, "GBP"), 1);

    // A rate row holding zero counts as no rate, so the result is empty rather than 0.
    addRate("CHF", {2026, 1, 1}, 0);
    EXPECT_FALSE(PrMunt(ctx, {}, "GBP", 100));
    EXPECT_FALSE(PrMunt(ctx, {}, "CHF", 100, Conversion::ToStandard));
    ctx.ms.ms_muntafk = "FRF";
    EXPECT_FALSE(PrMunt(ctx, {}, "CHF", 100));
    // With boek on, the standard currency is taken from ms_muntbh, so the complaint is about the
    // bookkeeping instead of the invoicing.
    ctx.appl.boek = true;
    ctx.ms.ms_muntbh = "WEG";
    EXPECT_FALSE(PrMunt(ctx, {}, "CHF", 100));
    EXPECT_EQ(prompt.texts(),
              (QStringList{"Geen wisselkoers ingevuld voor munt GBP", "Geen wisselkoers ingevuld voor munt CHF",
                           "Ongeldige standaardmunt facturatie", "Onbekende standaardmunt boekhouding"}));
}

TEST_F(MoneyTest, ARunLooksEachRateUpOnceForItsDay)
{
    addRate("USD", {2026, 3, 1}, 1.1_d);
    addRate("USD", {2026, 6, 1}, 1.2_d);
    ctx.clock.fix(QDateTime(QDate(2026, 6, 15), QTime(9, 0)));
    ExchangeRates rates(ctx);
    EXPECT_EQ(rates.on({2026, 4, 1}, "USD")->fromStandard(100), 110);
    EXPECT_EQ(rates.on({2026, 6, 2}, "USD")->fromStandard(100), 120) << "each day its own rate";
    EXPECT_EQ(rates.today("USD")->fromStandard(100), 120);
    // This rate would apply to 1 April from now on, but the run already holds 1.1 for that day.
    addRate("USD", {2026, 4, 1}, 1.5_d);
    EXPECT_EQ(rates.on({2026, 4, 1}, "USD")->fromStandard(100), 110) << "read once for the run";
    EXPECT_EQ(rates.on({2026, 6, 15}, "USD")->fromStandard(100), 120) << "today's, as it was read";

    EXPECT_FALSE(rates.today("GBP"));
    // A failed lookup is remembered as well, so this second request adds no message.
    EXPECT_FALSE(rates.on({}, "GBP"));
    EXPECT_EQ(prompt.texts(), QStringList{"Geen wisselkoers ingevuld voor munt GBP"}) << "told once";
}

TEST_F(MoneyTest, ShowsAmountsInTheSecondCurrency)
{
    addCurrency("FRANK", 40.3399_d);
    addCurrency("GULDEN", 2.20371_d);
    addCurrency("USD", 0);
    addRate("FRANK", {1999, 1, 1}, 40.3399_d);
    ctx.ms.ms_munt2 = "FRANK";
    ctx.ms.ms_muntafk2 = "BEF";
    ctx.ms.ms_euro = false;

    // The way through the euro is rounded to four decimals: 100 / 2.20371 gives 45.3780, and that
    // times 40.3399 gives 1830.5440. Without the rounding in between it would be 1830.5449.
    EXPECT_EQ(PCMnt2Mnt(ctx, "GULDEN", "FRANK", 100), 1830.5440_d);
    // As a layout prints it while its run has the decimal comma, and as a form would write it.
    setDateFormat(ctx, 2);
    // 100 times 40.3399 is 4033.99, shown in francs without decimals and with a point between the
    // thousands.
    EXPECT_EQ(BerekMunt2(ctx, "EURO", 100), "(= 4.034 BEF )");
    EXPECT_EQ(BerekMunt2(ctx, "FRANK", 1000), "(= 24,79 EUR )");
    setDateFormat(ctx, 3);
    EXPECT_EQ(BerekMunt2(ctx, "FRANK", 1000), "(= 24,79 EUR )") << "another kind changes nothing";
    setDateFormat(ctx, 1);
    EXPECT_EQ(BerekMunt2(ctx, "FRANK", 1000), "(= 24.79 EUR )");
    EXPECT_TRUE(Afdruk2Prijs(ctx, "GULDEN"));
    EXPECT_FALSE(Afdruk2Prijs(ctx, "USD") || Afdruk2Prijs(ctx, "FRANK"));
    // A currency without a fixed rate gives 0 and a message here, where PrMunt gives an empty
    // result.
    EXPECT_EQ(PCMnt2Mnt(ctx, "USD", "FRANK", 100), 0);
    EXPECT_EQ(prompt.texts(), QStringList{"opgelet : eurokoers niet ingevuld bij munt USD"});
}

TEST_F(MoneyTest, PercentagesAndUnitPrices)
{
    EXPECT_EQ(MinPercent(1, 33.333333_d), 0.66667_d);
    EXPECT_EQ(BerekenPercent(0, 50), 100);
    EXPECT_EQ(BerekenPercent(200, 0), 0);
    // The change from the first amount to the second: (50 - 300) / 300 is -83.33 percent. With
    // true it is the second as a share of the first, 50 / 200 = 25. A zero on either side gets a
    // fixed answer, 100 or 0.
    EXPECT_EQ(BerekenPercent(300, 50), -83.33_d);
    EXPECT_EQ(BerekenPercent(200, 50, true), 25);

    ctx.ms.ms_aant = false;
    EXPECT_EQ(PrEH(ctx, 250, "100"), 250);
    ctx.ms.ms_aant = true;
    // The unit's leading number divides the price, 250 / 100, and the letters after it are
    // ignored; with ms_aant off the same price stays whole.
    EXPECT_EQ(PrEH(ctx, 250, "100M"), 2.5_d);
    EXPECT_EQ(PrEH(ctx, 250, "ST"), 250);
    // The number of pieces with which a unit begins, whatever the setting; 0 for none above 0.
    for (const auto& [unit, pieces] : std::vector<std::pair<QString, Decimal>>{
             {"100", 100}, {" 100 ST", 100}, {"2.5KG", 2.5_d}, {"ST", 0}, {"", 0}, {"0", 0}, {"-5", 0}})
        EXPECT_EQ(piecesPerPrice(unit), pieces) << unit.toStdString();

    EXPECT_EQ(QStringList({prijstype(0), prijstype(1), prijstype(2), prijstype(7)}),
              (QStringList{"", "SPECIALE PRIJS", "PROMOTIE PRIJS", "Onbekend"}));
}

TEST_F(MoneyTest, VatRatesAreFoundByCode)
{
    // 10 / 1.21 is 8.2645, rounded to cents. Code "E" or no code leaves the amount alone, but code
    // "2", with its zero rate, gives 0.
    EXPECT_EQ(ExclBTW(ctx, 10, "3"), 8.26_d);
    EXPECT_EQ(ExclBTW(ctx, 121, "E"), 121);
    EXPECT_EQ(ExclBTW(ctx, 121, ""), 121);
    EXPECT_EQ(ExclBTW(ctx, 121, "2"), 0);
    EXPECT_EQ(Conversie_Btw_code(ctx, "E ") + Conversie_Btw_code(ctx, "N") + Conversie_Btw_code(ctx, "4"), "ICLE5.5");

    // The F2 row stands between the two of F1, so its 999 would show in any figure that did not
    // keep to the document asked for.
    const std::vector<VatSummaryRow> summary = {{"F1", "3", 110, 8}, {"F2", "1", 999, 0}, {"F1", "E", 50, 0}};
    EXPECT_EQ(DocumentTot(ctx, summary, "F1", 1, 0), Value("21.00 %      "));
    EXPECT_EQ(DocumentTot(ctx, summary, "F1", 1, 2), Value("E"));
    EXPECT_EQ(DocumentTot(ctx, summary, "F1", 5), Value(21));
    EXPECT_EQ(DocumentTot(ctx, summary, "F1", 2, 3), Value(0));
    EXPECT_EQ(DocumentTot(ctx, summary, "F1", 15), Value(173));
}

} // namespace orbelin::test
