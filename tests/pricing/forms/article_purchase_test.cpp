/*
 * Covers the supplier offers of an article and the prices that follow from them. The tests change
 * the two offers of the fixture in the database first, then open the article and turn to its
 * purchase or price page. Means of the marked offers are shown and stored even while browsing,
 * except that a mean of nothing may replace a stored price only when the user edits and saves.
 */
#include "article_form_fixture.h"

#include "core/global_settings.h"
#include "dataentry/forms/data_detail.h"
#include "schema/f_artpg.h"
#include "schema/koersen.h"
#include "schema/mntpx.h"
#include "ui/text_box.h"

#include <QHeaderView>
#include <QLineEdit>

namespace orbelin {
namespace {

using namespace f_larpx;

class ArticlePurchase : public test::ArticleFormTest {
protected:
    KivPageControl& offers() { return form().offers()->engine(); }
    // Goes to the database each time, so a test can tell a stored price from one that is merely
    // shown.
    Decimal stored(const db::NumberField& field) { return article("KAB", "VOB3G25")[field]; }
};

TEST_F(ArticlePurchase, ThePriceInfoShowsAndStoresTheMeansOfTheMarkedSuppliers)
{
    openArticle();
    ui.click("prijsinfo");
    // The net prices are 60 and 60, mean 60; the gross ones are 100 and 120, mean 110. Both are
    // stored without F6 or a save.
    EXPECT_EQ(ui.value("ar_akp"), Value(60_d));
    EXPECT_EQ(ui.value("ar_vkp"), Value(110_d));
    EXPECT_EQ(stored(f_arpx::ar_akp), 60);
    EXPECT_EQ(stored(f_arpx::ar_vkp), 110);
    ui.screenshot("article-price-info");

    // Unmarking the only marked row leaves nothing to take a mean of.
    ctx.db.update(table, lar_det == "000040", {db::assign(lar_gem, false)});
    ui.type("<F6>");
    ui.click("aankoop");
    // The row on screen is 000020, the last one still marked, so this click leaves no marked
    // offer.
    ui.click("lar_gem");
    ui.click("prijsinfo");
    EXPECT_EQ(ui.value("ar_akp"), Value(0_d));
    ui.type("<PgDown>");
    EXPECT_EQ(stored(f_arpx::ar_akp), 0);
}

TEST_F(ArticlePurchase, BrowsingNeverWritesZeroOverAStoredPrice)
{
    // With no offer marked the means would be 0, which must not reach the stored 55 and 70 by just
    // looking at the page.
    ctx.db.update(table, {}, {db::assign(lar_gem, false)});
    ctx.db.update(f_arpx::table, {}, {db::assign(f_arpx::ar_akp, 55), db::assign(f_arpx::ar_vkp, 70)});
    openArticle();
    ui.click("prijsinfo");
    EXPECT_EQ(stored(f_arpx::ar_akp), 55);
    EXPECT_EQ(stored(f_arpx::ar_vkp), 70);
    EXPECT_EQ(ui.value("ar_akp"), Value(55_d));
}

TEST_F(ArticlePurchase, TheSupplierRowShowsItsNetAndZonePrices)
{
    ctx.db.update(table, lar_det == "000020", {db::assign(lar_kor1, 10)});
    openArticle();
    ui.click("aankoop");
    // addOffer() stores the supplier's code without a name, so the name shown was looked up.
    EXPECT_EQ(offers().line()[lar_levnam], "Kabelfabriek");
    // 100 less 40% gives 60, and a further 10% off that gives 54. There is no second extra
    // discount, so netto_akp2 stays hidden.
    EXPECT_EQ(ui.value("netto_akp"), Value(60_d));
    EXPECT_EQ(ui.value("netto_akp1"), Value(54_d));
    EXPECT_TRUE(ui.isShown("netto_akp1"));
    EXPECT_FALSE(ui.isShown("netto_akp2"));
    // The discount of an article priced on the net price is red.
    EXPECT_EQ(ui.control<TextBox>("lar_kor").lineEdit()->palette().color(QPalette::Text), QColor(Qt::red));
    ui.screenshot("article-purchase");
}

TEST_F(ArticlePurchase, TheListShowsTheWholeNameOfASupplier)
{
    const QString longest = "LICHTFABRIEK CLARIDA BELGIE NV";
    ctx.db.update(table, lar_det == "000040", {db::assign(lar_levnam, longest)});
    openArticle();
    ui.click("aankoop");
    // The form was sized before the page was turned to, and yet its boxes take no room from the list.
    const GridView& list = form().offers()->grid().view();
    EXPECT_GE(list.width(), list.sizeHint().width());
    EXPECT_GE(list.header().sectionSize(0), list.fontMetrics().horizontalAdvance(longest));
    ui.screenshot("article-purchase-suppliers");
}

TEST_F(ArticlePurchase, ANewSupplierRowCopiesTheLastInTheStandardCurrency)
{
    add({{mntpx::mt_cod, "000040"}, {mntpx::mt_munt, "USD"}});
    add({{koersen::ks_munt, "000040"}, {koersen::ks_dat, QDate(2026, 1, 1)}, {koersen::ks_coef2, 2}});
    // The last offer gets a foreign currency, to show that the new row does not take that over
    // with the rest.
    ctx.db.update(table, lar_det == "000040", {db::assign(lar_munt, "000040")});
    openArticle();
    ui.type("<F6>");
    ui.click("aankoop");
    ui.click("btDtNew");
    ASSERT_EQ(offers().count(), 3);
    // The row is in the database before the article is saved. Its number is 20 above the last,
    // 000040 to 000060, and its price stays 120 in spite of the coefficient of 2.
    const db::Row added = ctx.db.find(tag::larcod, {"KAB", "VOB3G25", "000060"}).value();
    EXPECT_EQ(added[lar_lev], "000002");
    EXPECT_EQ(added[lar_munt], ctx.ms.ms_munt);
    EXPECT_EQ(added[lar_btp], 120);
    EXPECT_EQ(ui.focused(), "lar_lev");
}

TEST_F(ArticlePurchase, CategoryPricesFollowThePriceGroup)
{
    add({{f_artpg::ap_cod, "STD"}, {f_artpg::ap_verh1, 20}});
    ctx.db.update(f_arpx::table, {}, {db::assign(f_arpx::ar_prgroep, "STD"), db::assign(f_arpx::ar_akp, 100)});
    ctx.ms.ms_princl = false;
    openArticle();
    ui.type("<F6>");
    ui.run([&] { form().berekenprijzen(); });
    // 100 plus 20% is 120. The mean of the offers, 60, would have given 72, so the stored cost was
    // used.
    EXPECT_EQ(form().record()[f_arpx::ar_vkp1], 120);
}

} // namespace
} // namespace orbelin
