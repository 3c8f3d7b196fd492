/*
 * Checks how the last three sales of an article to a customer are kept in one row, newest first.
 * With laatsteprijs on, each valid sale is recorded; with it off, only a sale that departs from
 * the customer's usual price or discount. Amounts are stored in the firm's currency with the
 * foreign amount beside them.
 */
#include "price_fixture.h"

#include "pricing/last_sales.h"
#include "schema/lppx.h"

namespace orbelin::test {
namespace {

using namespace lppx;

class LastSalesTest : public PriceTest {
protected:
    // Gives category 2 a list price of 121, which with its discount of 30 makes up the usual terms
    // of Maes.
    LastSalesTest() { change(articleRow(net), {{f_arpx::ar_vkp2, 121}}); }

    void sell(const Decimal& price, const Decimal& discount, const QString& currency = {}, bool keepCurrency = false)
    {
        UpdLtPrijs(ctx, {.customer = maes,
                         .article = net,
                         .price = price,
                         .discount = discount,
                         .quantity = ++m_sold,
                         .currency = currency,
                         .date = today.addDays(-1),
                         .keepCurrency = keepCurrency});
    }
    std::optional<db::Row> stored() { return ctx.db.find(tag::code, {maes, net.group, net.code}); }

private:
    int m_sold = 0;
};

TEST_F(LastSalesTest, TheLatestThreeSalesAreKeptNewestFirst)
{
    ctx.sysvar.laatsteprijs = true;
    for (const int price : {10, 20, 30, 40})
        sell(price, 5);

    const db::Row row = stored().value();
    EXPECT_EQ(std::tuple(row[lp_prijs1], row[lp_prijs2], row[lp_prijs3]), std::tuple(40, 30, 20));
    EXPECT_EQ(std::tuple(row[lp_aant1], row[lp_aant2], row[lp_aant3]), std::tuple(4, 3, 2));
    EXPECT_EQ(row[lp_kort3], 5);
    // The places carry the day of recording, today, while lp_datvk holds the day of the sale,
    // yesterday.
    EXPECT_EQ(row[lp_dat3], today);
    EXPECT_EQ(row[lp_datvk], today.addDays(-1));

    UpdLtPrijs(ctx, {.customer = maes, .article = {net.group, " "}, .price = 1});
    EXPECT_EQ(ctx.db.count(db::Query(table)), 1) << "a group without an article is not recorded";
}

TEST_F(LastSalesTest, OnlyASaleOffTheCustomersOwnTermsIsNoted)
{
    // Exactly his terms, so nothing is stored. The next two differ in discount and in price, and
    // both are.
    sell(121, 30);
    EXPECT_FALSE(stored());
    sell(121, 25);
    sell(120, 30);
    EXPECT_EQ(stored().value()[lp_prijs2], 121);
}

TEST_F(LastSalesTest, ForeignSalesKeepTheirOwnCurrencyBeside)
{
    ctx.sysvar.laatsteprijs = true;
    sell(110, 0, dollar);
    db::Row row = stored().value();
    // 110 dollars at 1.1 is 100.
    EXPECT_EQ(std::tuple(row[lp_prijs1], row[lp_prijsvv1], row[lp_munt1]), std::tuple(100, 110, dollar));

    // Keeping the currency means that of the stored row: the 50 is also written as 55 dollars.
    sell(50, 0, ctx.ms.ms_munt, true);
    row = stored().value();
    EXPECT_EQ(std::tuple(row[lp_prijs1], row[lp_prijsvv1], row[lp_munt1]), std::tuple(50, 55, dollar));

    sell(50, 0, ctx.ms.ms_munt);
    EXPECT_EQ(stored().value()[lp_prijsvv1], 50);

    sell(70, 0, "000999");
    EXPECT_EQ(stored().value()[lp_prijs1], 50) << "a currency without a rate records nothing";
    EXPECT_FALSE(prompt.texts().isEmpty());
}

} // namespace
} // namespace orbelin::test
