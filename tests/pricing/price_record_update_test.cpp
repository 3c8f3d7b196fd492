/*
 * Exercises the bulk raise of customer prices, through the calculation raisedPrice and the run
 * updateCustomerPrices. The fixture stores a few price records for two customers, each test runs
 * the update with its own selection, and the records are then read back by customer, group and
 * article code. A run without creation only changes records that already hold a price and shifts
 * the old price and date one place down. With creation it goes over pairs of customer and article,
 * and a stop by the user undoes the customer at work.
 */
#include "price_fixture.h"

#include "pricing/list_price.h"
#include "pricing/price_record_update.h"
#include "schema/f_oprpx.h"

namespace orbelin::test {
namespace {

using namespace f_oprpx;
using Outcome = PriceRecordReport::Outcome;

/// Maes has a price of 10 for the net article, a discount alone for the gross one, and a quote alone for a third;
/// Peeters has a price of 20 for the net article.
class PriceRecordUpdateTest : public PriceTest {
protected:
    // Stores the starting records for the tests. ms_zelfdeprijs has to be on here, because with it
    // off updateCustomerPrices returns SettingOff before it touches a record.
    PriceRecordUpdateTest()
    {
        ctx.ms.ms_prtdec = 2;
        ctx.ms.ms_zelfdeprijs = true;
        add({{klpx::kl_cod, peeters}, {klpx::kl_nam, "Peeters"}, {klpx::kl_prijsgroep, "1"}});
        addArticle(third, 1);
        // The only record with a date, so that a test can see yesterday move to op_dat2 when the
        // price shifts.
        add({{op_klt, maes}, {op_grc, net.group}, {op_art, net.code}, {op_prijs, 10}, {op_dat, yesterday}});
        add({{op_klt, maes}, {op_grc, gross.group}, {op_art, gross.code}, {op_kort, 5}});
        add({{op_klt, maes}, {op_grc, third.group}, {op_art, third.code}, {op_prijs_offerte, 12}});
        add({{op_klt, peeters}, {op_grc, net.group}, {op_art, net.code}, {op_prijs, 20}});
    }

    std::optional<db::Row> record(const QString& customer, const ArticleKey& key)
    {
        // The key is customer, group and code in that order; an empty result means that the pair
        // has no record.
        return ctx.db.find(tag::code, {customer, key.group, key.code});
    }
    /// Price, the one before it, and the date of each.
    std::tuple<Decimal, Decimal, QDate, QDate> prices(const QString& customer, const ArticleKey& key)
    {
        // value() throws when there is no record, so a test that expects one fails here instead of
        // comparing empty prices.
        const db::Row row = record(customer, key).value();
        return {row[op_prijs], row[op_prijs2], row[op_dat], row[op_dat2]};
    }
    /// Every record as it stands, in key order.
    std::vector<std::vector<Value>> all()
    {
        std::vector<std::vector<Value>> rows;
        // Takes the values of the whole row, so comparing two results also catches a change in a
        // column that no test names.
        for (const db::Row& row : ctx.db.rows(db::Query(tag::code)))
            rows.push_back(row.values());
        return rows;
    }

    // These initialisers run before the body of the constructor, which already uses all three.
    const QString peeters = "000002";
    const ArticleKey third{"KAB", "Q100"};
    const QDate yesterday = today.addDays(-1);
};

TEST_F(PriceRecordUpdateTest, TheAmountWinsOverThePercentageAndTheOldPriceMovesDown)
{
    struct Case {
        Decimal amount;
        Decimal percentage;
        Decimal price;
    };
    // An amount other than zero decides alone: 0.5 with 10% on 10 gives 10.5, not 11 or 11.5. With
    // an amount of 0 the percentage counts: 10 less 10% is 9, and 10 plus 25% is 12.5. Both may be
    // negative.
    for (const Case& given : {Case{0.5_d, 10, 10.5_d}, Case{0, -10, 9}, Case{0, 25, 12.5_d}, Case{-2, 0, 8}}) {
        EXPECT_EQ(raisedPrice({.amount = given.amount, .percentage = given.percentage}, 10), given.price);
    }
    const PriceRecordReport report = updateCustomerPrices(ctx, {.customer = maes, .amount = 0.5_d, .percentage = 10});
    EXPECT_EQ(report.outcome, Outcome::Done);
    EXPECT_EQ(report.prices, 1) << "the discount and the quote without a price are left alone";
    EXPECT_EQ(prices(maes, net), std::tuple(10.5_d, Decimal(10), today, yesterday));
    EXPECT_EQ(record(maes, gross).value()[op_prijs], 0);
    EXPECT_EQ(record(maes, third).value()[op_prijs], 0);
    EXPECT_EQ(record(peeters, net).value()[op_prijs], 20) << "another customer's record stays as it was";
}

TEST_F(PriceRecordUpdateTest, EveryRecordGoesToItsOwnCustomerAndTwoRunsShiftTwice)
{
    const auto before = ctx.db.count(db::Query(table));
    updateCustomerPrices(ctx, {.article = net.code, .amount = 1}); // an article without a group narrows nothing
    updateCustomerPrices(ctx, {.amount = 1});
    EXPECT_EQ(ctx.db.count(db::Query(table)), before);
    // The first run makes 10 into 11 and the second 11 into 12, so 11 ends in the second place and
    // 10 in the third. Both dates are today, since the second run shifts the date that the first
    // one wrote.
    EXPECT_EQ(prices(maes, net), std::tuple(Decimal(12), Decimal(11), today, today));
    EXPECT_EQ(record(maes, net).value()[op_prijs3], 10);
    EXPECT_EQ(prices(peeters, net), std::tuple(Decimal(22), Decimal(21), today, today));

    // Group and article together narrow to that article; a price that stays the same only marks the day.
    updateCustomerPrices(ctx, {.group = "KAB", .article = gross.code, .amount = 1});
    // Neither amount nor percentage is given, so the new price equals the old 22. A shift here
    // would put 22 in the second place too and push out the 21.
    updateCustomerPrices(ctx, {.customer = peeters, .group = "KAB", .article = net.code});
    EXPECT_EQ(prices(peeters, net), std::tuple(Decimal(22), Decimal(21), today, today));
    EXPECT_EQ(record(maes, gross).value()[op_prijs], 0);
}

TEST_F(PriceRecordUpdateTest, WithTheSettingOffNothingIsLookedAt)
{
    ctx.ms.ms_zelfdeprijs = false;
    const auto before = all();
    // The setting has to hold back both paths, the raise of existing records and the creation of
    // new ones.
    for (const bool create : {false, true}) {
        const PriceRecordReport report = updateCustomerPrices(ctx, {.amount = 1, .create = create});
        EXPECT_EQ(report.outcome, Outcome::SettingOff);
        EXPECT_EQ(report.prices, 0);
    }
    EXPECT_EQ(all(), before);
}

TEST_F(PriceRecordUpdateTest, CreationGivesEveryChosenPairAPriceOfItsOwn)
{
    // At the price that the customer gets now, nothing is created.
    const auto before = all();
    // The report counts the pairs that were considered, not the records written: three articles of
    // the group for one customer, while the table keeps its size.
    const PriceRecordReport same = updateCustomerPrices(ctx, {.customer = peeters, .group = "KAB", .create = true});
    EXPECT_EQ(same.prices, 3);
    EXPECT_EQ(same.customers, 1);
    EXPECT_EQ(ctx.db.count(db::Query(table)), std::ssize(before));

    // Read before the run, so that the expected price does not depend on what the run stores.
    const Decimal now = KlPrijsArt(ctx, {.customer = peeters, .article = gross, .currency = ctx.ms.ms_munt}).price;
    updateCustomerPrices(ctx, {.customer = peeters, .group = "KAB", .amount = 1, .create = true});
    // A new record has no earlier price, hence 0 and an empty date. The existing one for the net
    // article does shift, from 20 to 21, but it never had a date to move down.
    EXPECT_EQ(prices(peeters, gross), std::tuple(now + 1, Decimal(0), today, QDate()));
    EXPECT_EQ(prices(peeters, net), std::tuple(Decimal(21), Decimal(20), today, QDate()));
    EXPECT_EQ(record(maes, third).value()[op_prijs], 0) << "the other customer is not touched";
    EXPECT_EQ(prompt.progressTitles, QStringList({"Aanmaken klantprijzen", "Aanmaken klantprijzen"}));
}

TEST_F(PriceRecordUpdateTest, AStoppedCreationKeepsTheCustomersDoneInFull)
{
    // Three articles for each customer: the fifth pair is the second of Peeters.
    prompt.willStopAt(5);
    const PriceRecordReport report = updateCustomerPrices(ctx, {.amount = 1, .create = true});
    EXPECT_EQ(report.outcome, Outcome::Stopped);
    EXPECT_EQ(report.customers, 1);
    // All three pairs of Maes were finished before the stop, so his raise stays, the shifted price
    // and date included.
    EXPECT_EQ(prices(maes, net), std::tuple(Decimal(11), Decimal(10), today, yesterday));
    // This record held only a discount; creation fills in a price where the plain raise passes it
    // by.
    EXPECT_NE(record(maes, gross).value()[op_prijs], 0);
    EXPECT_EQ(prices(peeters, net), std::tuple(Decimal(20), Decimal(0), QDate(), QDate()))
        << "the customer at work when the user stopped keeps nothing of the run";
    // Stopping takes back new records as well as changed ones.
    EXPECT_FALSE(record(peeters, gross).has_value());
}

} // namespace
} // namespace orbelin::test
