#include "core/global_settings.h"
#include "core/postcodes.h"
#include "platform/db/database.h"
#include "reference/accounts.h"
#include "reference/currencies.h"
#include "reference/personnel.h"
#include "schema/btwak.h"
#include "schema/dbpx.h"
#include "schema/f_pnpx.h"
#include "schema/f_propdpx.h"
#include "schema/f_proppx.h"
#include "schema/hipx.h"
#include "schema/koersen.h"
#include "schema/mntpx.h"
#include "schema/popx.h"
#include "schema/rkpx.h"
#include "support/firm/firm.h"

namespace orbelin {
namespace {

class Accounts : public test::EmptyFirmTest {
protected:
    static constexpr char account[] = "400000";
};

TEST_F(Accounts, ANewAccountTakesItsFiscalClassFromItsFirstCharacter)
{
    const std::vector<std::pair<QString, QString>> cases{{"700000", "O"}, {"600100", "K"}, {"100", "P"},
                                                         {"400000", "A"}, {"0", "A"},      {"X12", "A"}};
    for (const auto& [number, fiscalClass] : cases)
        EXPECT_EQ(fiscalClassFor(number), fiscalClass) << number.toStdString();
    EXPECT_EQ(fiscalClassRefusal(""), "Code fiskale balans foutief ingebracht");
    EXPECT_EQ(fiscalClassRefusal("X"), "Code fiskale balans foutief ingebracht");
    EXPECT_EQ(fiscalClassRefusal("K"), "");
}

TEST_F(Accounts, AnAccountIsInUseThroughVatCodesFinancialJournalsAndElevenYearsOfBookings)
{
    EXPECT_FALSE(accountInUse(ctx, account));
    ctx.db.insert(db::Row(btwak::table).set(btwak::btwa_cod, "21").set(btwak::btwa_rk2, account));
    EXPECT_TRUE(accountInUse(ctx, account));
    ctx.db.remove(btwak::table, db::Expr());

    ctx.db.insert(db::Row(dbpx::table).set(dbpx::db_typ, "V").set(dbpx::db_afk, "VK").set(dbpx::db_bko, account));
    EXPECT_FALSE(accountInUse(ctx, account)) << "only financial journals count";
    ctx.db.insert(db::Row(dbpx::table).set(dbpx::db_typ, "F").set(dbpx::db_afk, "BNK").set(dbpx::db_bko, account));
    EXPECT_TRUE(accountInUse(ctx, account));
    ctx.db.remove(dbpx::table, db::Expr());

    ctx.db.insert(db::Row(hipx::table).set(hipx::hi_bkj, 2015).set(hipx::hi_cde, "A").set(hipx::hi_drk, account));
    EXPECT_FALSE(accountInUse(ctx, account)) << "without a current book year";
    ctx.ms.ms_lbj = "2026";
    EXPECT_FALSE(accountInUse(ctx, account)) << "eleven years back";
    ctx.db.insert(db::Row(hipx::table).set(hipx::hi_bkj, 2016).set(hipx::hi_cde, "A").set(hipx::hi_drk, account));
    EXPECT_TRUE(accountInUse(ctx, account)) << "ten years back";
}

TEST_F(Accounts, TheChartLeavesOutNumbersOfOneOrTwoCharacters)
{
    for (const char* number : {"600000", "6", "60", "400"})
        ctx.db.insert(db::Row(rkpx::table).set(rkpx::rk_cod, number));
    QStringList printed;
    for (const db::Row& row : ctx.db.rows(chartOfAccounts()))
        printed.append(row[rkpx::rk_cod]);
    EXPECT_EQ(printed, QStringList({"400", "600000"}));
}

using References = test::EmptyFirmTest;

TEST_F(References, ACurrencyAbbreviationIsCountedWithTheValueOnScreen)
{
    using namespace mntpx;
    ctx.db.insert(db::Row(table).set(mt_cod, "000020").set(mt_munt, "EUR"));
    db::Row usd = db::Row(table).set(mt_cod, "000040").set(mt_munt, "USD");
    ctx.db.insert(usd);
    db::Row blank = db::Row(table).set(mt_cod, "000060");
    ctx.db.insert(blank);

    usd.set(mt_munt, "EUR");
    EXPECT_EQ(currenciesWithAbbreviation(ctx, "EUR", usd), 2);
    usd.set(mt_munt, "GBP");
    EXPECT_EQ(currenciesWithAbbreviation(ctx, "GBP", usd), 1);
    db::Row secondBlank = db::Row(table).set(mt_cod, "000080");
    ctx.db.insert(secondBlank);
    EXPECT_EQ(currenciesWithAbbreviation(ctx, "", secondBlank), 2) << "two empty abbreviations are a duplicate";
}

TEST_F(References, ARateOfZeroIsNoRateAndTheNewestComesFirst)
{
    using namespace koersen;
    EXPECT_FALSE(storeRate(ctx, newRate("000040", QDate(2026, 3, 15), Decimal())));
    EXPECT_TRUE(storeRate(ctx, newRate("000040", QDate(2026, 3, 15), Decimal::fromUnits(11, 1))));
    EXPECT_TRUE(storeRate(ctx, newRate("000040", QDate(2026, 3, 15), Decimal::fromUnits(12, 1))));
    EXPECT_TRUE(storeRate(ctx, newRate("000040", QDate(2026, 5, 1), Decimal::fromUnits(13, 1))));
    QStringList shown;
    for (const db::Row& rate : ratesOf(ctx, "000040"))
        shown.append(rate[ks_dat].toString("dd.MM") + "=" + rate[ks_coef2].toString() + "/" + rate[ks_coef].toString());
    EXPECT_EQ(shown, QStringList({"01.05=1.3/0", "15.03=1.1/0", "15.03=1.2/0"}));
}

TEST_F(References, DeletingACurrencyTakesItsRatesAlong)
{
    db::Row usd = db::Row(mntpx::table).set(mntpx::mt_cod, "000040").set(mntpx::mt_munt, "USD");
    ctx.db.insert(usd);
    EXPECT_TRUE(storeRate(ctx, newRate("000040", QDate(2026, 3, 15), Decimal(1))));
    ctx.db.remove(usd);
    EXPECT_TRUE(ratesOf(ctx, "000040").empty());
}

TEST_F(References, DeletingAPriceMakeUpGroupTakesItsVariantsAlongAndLeavesThoseOfOthers)
{
    using namespace f_propdpx;
    db::Row cables = db::Row(f_proppx::table).set(f_proppx::pr_cod, "000020").set(f_proppx::pr_oms, "KABELS");
    ctx.db.insert(cables);
    ctx.db.insert(db::Row(f_proppx::table).set(f_proppx::pr_cod, "000040").set(f_proppx::pr_oms, "BUIZEN"));
    for (const char* group : {"000020", "000040"})
        ctx.db.insert(db::Row(table).set(wk_groep, group).set(wk_code, "000020").set(wk_oms, "VARIANT"));
    ctx.db.remove(cables);

    // A group added later under the freed code starts without variants.
    ctx.db.insert(db::Row(f_proppx::table).set(f_proppx::pr_cod, "000020").set(f_proppx::pr_oms, "LAMPEN"));
    EXPECT_EQ(ctx.db.count(db::Query(table).where(wk_groep == "000020")), 0);
    EXPECT_EQ(ctx.db.count(db::Query(table).where(wk_groep == "000040")), 1);
}

TEST_F(References, ABadgeIsPaddedAndBelongsToOneEmployee)
{
    using namespace f_pnpx;
    EXPECT_EQ(paddedBadge("42"), "000042");
    EXPECT_EQ(paddedBadge(" "), "");
    ctx.db.insert(db::Row(table).set(pn_code, "JAN").set(pn_naam, "JANSSENS JAN").set(pn_batch, "000042"));
    ctx.db.insert(db::Row(table).set(pn_code, "PIET").set(pn_naam, "PEETERS"));

    db::Row jan = *ctx.db.find(tag::code, {"JAN"});
    EXPECT_EQ(badgeRefusal(ctx, jan), "") << "his own badge";
    db::Row newcomer = db::Row(table).set(pn_code, "KAREL").set(pn_batch, "42");
    EXPECT_EQ(badgeRefusal(ctx, newcomer), "JANSSENS JAN heeft reeds deze badge-code !");
    db::Row without = db::Row(table).set(pn_code, "MIA");
    EXPECT_EQ(badgeRefusal(ctx, without), "") << "any number may have none";

    startEmployee(ctx, newcomer);
    EXPECT_EQ(newcomer[pn_indienst], ctx.clock.today());
    EXPECT_EQ(newcomer[pn_burg] + newcomer[pn_gesl] + newcomer[pn_kwalif], "GM5");
}

TEST_F(References, APostcodeOffersItsMunicipalitiesInNameOrder)
{
    using namespace popx;
    for (const auto& [postcode, name] : std::vector<std::pair<QString, QString>>{
             {"9000", "GENT"}, {"9050", "LEDEBERG"}, {"9050", "GENTBRUGGE"}, {"9051", "AFSNEE"}})
        ctx.db.insert(db::Row(table).set(po_num, postcode).set(po_nam, name));
    EXPECT_EQ(municipalitiesOf(ctx, "9050 "), QStringList({"GENTBRUGGE", "LEDEBERG"}));
    EXPECT_EQ(municipalitiesOf(ctx, ""), QStringList());
}

} // namespace
} // namespace orbelin
