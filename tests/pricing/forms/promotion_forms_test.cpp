/*
 * Tests the windows in which promotion periods and their articles are kept, for customers and for
 * suppliers, and the printed list of them. Each period has a code drawn from a counter, and its
 * articles are separate rows that refer to that code. The fixture stores one summer period with
 * one article, and the tests add, refuse or delete rows through the window and count what is left.
 * Counters and category names are set before a window is opened.
 */
#include "article_form_fixture.h"

#include "core/global_settings.h"
#include "platform/report/forms/preview_window.h"
#include "pricing/forms/promotion_forms.h"
#include "printing/forms/print_dialog.h"
#include "schema/promdet.h"
#include "schema/promo.h"
#include "schema/tmpkor.h"
#include "schema/tmpkordt.h"
#include "ui/modal.h"

namespace orbelin {
namespace {

using namespace tmpkor;
using namespace tmpkordt;

class PromotionForms : public test::ArticleFormTest {
protected:
    PromotionForms()
    {
        // Six numbers are drawn so that the next period gets 000007, clear of the codes the tests
        // write themselves.
        ResetNummer(ctx, "PRK");
        for (int drawn = 0; drawn < 6; ++drawn)
            NieuwNummer(ctx, "PRK");
        add({{tk_code, "000001"},
             {tk_oms, "Zomeractie"},
             {tk_datvan, QDate(2026, 6, 1)},
             {tk_dattot, QDate(2026, 6, 30)}});
        // A discount of 5 and no price, which makes this a period that works with discounts.
        add({{td_code, "000001"}, {td_grc, "KAB"}, {td_art, "VOB3G25"}, {td_oms, "VOB 3G2,5"}, {td_kor, 5}});
    }
    PromotionWindow& window() { return ui.form<PromotionWindow>(); }
    // Counts in the database rather than in the list, so it also finds articles whose period is
    // gone.
    int articlesOf(const QString& code) { return int(ctx.db.count(db::Query(tmpkordt::tag::code, {code}))); }
};

TEST_F(PromotionForms, ANewPeriodGetsTheNextCodeAndItsCategories)
{
    ctx.ms.ms_pgkvkoms2 = "INST";
    // The name is emptied before the window opens, as the name decides whether the category's box
    // is shown.
    ctx.ms.ms_pgkvkoms3 = "";
    ui.open("tijdkort");
    EXPECT_EQ(ui.focused(), "artikel_toevoegen");
    ui.click("promotie_toevoegen");
    ui.fill("tk_oms", "Winteractie");
    // Dates are typed as day, month and two digits of the year: 011226 is 1 December 2026.
    ui.fill("tk_datvan", "011226");
    ui.fill("tk_dattot", "311226");
    ui.screenshot("promotion-period");
    EXPECT_FALSE(ui.isShown("groep3")) << "a category without a name is not in use";
    ui.click("groep2");
    ui.click("ok");
    const db::Row period = ctx.db.find(tmpkor::tag::code, {"000007"}).value();
    EXPECT_EQ(period[tk_oms], "Winteractie");
    EXPECT_EQ(period[tk_dattot], QDate(2026, 12, 31));
    EXPECT_TRUE(period[tk_groep2]);
    EXPECT_FALSE(period[tk_groep1]);
    EXPECT_EQ(ui.activeName(), "tijdkort");
    // The list has to include the new period without the window being opened again.
    EXPECT_EQ(window().periods().texts(0), QStringList({"Winteractie", "Zomeractie"}));
}

TEST_F(PromotionForms, AnArticleIsInAPromotionOnce)
{
    ui.open("tijdkort");
    ui.run([&] { window().periods().goBottom(); });
    ASSERT_EQ(window().period(), "000001");
    ui.click("artikel_toevoegen");
    // Nothing is filled in yet, so the missing article is reported before the check for a
    // duplicate can matter.
    ui.click("ok");
    EXPECT_EQ(ui.answer(), "Gelieve een artikel in te geven!");
    ui.fill("td_grc", "KABELS");
    ui.fill("td_art", "VOB3G25");
    ui.click("ok");
    EXPECT_EQ(ui.answer(), "Dit artikel bevindt zich reeds in deze promotie !");
    // After the refusal the dialog stays open with the focus on the group, ready for another
    // article.
    EXPECT_EQ(ui.focused(), "td_grc");
    // The period gives discounts, so its prices cannot be entered.
    EXPECT_TRUE(ui.isEditable("td_kor1"));
    EXPECT_FALSE(ui.isEditable("td_prijs1"));
    ui.screenshot("promotion-article");
    ui.click("cancel");
    EXPECT_EQ(articlesOf("000001"), 1);
}

TEST_F(PromotionForms, DeletingAPeriodDeletesItsArticlesAndAnArticleAlone)
{
    add({{tk_code, "000002"}, {tk_oms, "Najaar"}});
    // The same article is also in period 000001, so a delete that looked at the article alone
    // would remove too much.
    add({{td_code, "000002"}, {td_grc, "KAB"}, {td_art, "VOB3G25"}});
    add({{td_code, "000002"}, {td_grc, "KAB"}, {td_art, "EXVB"}});
    ui.open("tijdkort");
    ASSERT_EQ(window().period(), "000002");
    EXPECT_EQ(window().articles().texts(1), QStringList({"EXVB", "VOB3G25"}));
    ui.click("artikel_schrappen");
    EXPECT_EQ(ui.answer("Ja"), "Wilt u zeker dit artikel schrapppen?");
    EXPECT_EQ(articlesOf("000002"), 1);
    ui.click("promotie_schrappen");
    EXPECT_EQ(ui.answer("Ja"), "Wilt u zeker deze promotie periode schrappen ?");
    EXPECT_FALSE(ctx.db.exists(tmpkor::tag::code, {"000002"}));
    // One of the two articles was still there when the period was deleted, so it must have gone
    // along with it.
    EXPECT_EQ(articlesOf("000002"), 0);
    EXPECT_EQ(articlesOf("000001"), 1);
    // The cursor moves to the period that remains.
    EXPECT_EQ(window().period(), "000001");
}

TEST_F(PromotionForms, OnlyTheCurrentArticleIsWrittenInRed)
{
    add({{td_code, "000001"}, {td_grc, "KAB"}, {td_art, "EXVB"}});
    ui.open("tijdkort");
    KivBrowse& articles = window().articles();
    // Collects all red rows of the page instead of testing one, so a row that kept its colour
    // after the cursor left it would show up too.
    const auto redRows = [&] {
        QStringList red;
        for (const std::vector<GridView::Cell>& cells : articles.view().page()) {
            if (cells.at(1).fore == QColor(Qt::red))
                red << cells.at(1).text;
        }
        return red;
    };
    EXPECT_EQ(redRows(), QStringList{"EXVB"});
    articles.setFocus();
    ui.press("Down");
    EXPECT_EQ(articles.row()[td_art], "VOB3G25");
    EXPECT_EQ(redRows(), QStringList{"VOB3G25"});
}

TEST_F(PromotionForms, SupplierPromotionsHaveNoCategoriesAndNumberedZones)
{
    // Supplier promotions have a counter of their own; after the reset the first period is 000001.
    ResetNummer(ctx, "PRL");
    ui.open("promlev");
    ui.click("promotie_toevoegen");
    EXPECT_EQ(ui.form().findControl("groep1"), nullptr);
    ui.fill("pr_oms", "Actie leverancier");
    // Choosing prices for the period is what opens pd_prijs1 for its articles, the reverse of the
    // discount period above.
    ui.click("pr_prijzen");
    ui.click("ok");
    ui.click("artikel_toevoegen");
    ui.fill("pd_grc", "KABELS");
    ui.fill("pd_art", "VOB3G25");
    EXPECT_TRUE(ui.isEditable("pd_prijs1"));
    ui.fill("pd_prijs1", "12,5");
    ui.click("ok");
    const db::Row row = ctx.db.find(promdet::tag::code, {"000001", "KAB", "VOB3G25"}).value();
    EXPECT_EQ(row[promdet::pd_prijs1], 12.5_d);
    // The description was not typed; it is taken from the article.
    EXPECT_EQ(row[promdet::pd_oms], "VOB 3G2,5");
    EXPECT_EQ(row[promdet::pd_punten], 0);
}

TEST_F(PromotionForms, TheListShowsEachPeriodWithItsArticles)
{
    ui.open("prttijd");
    // Output 2 is the preview, which then stands on top as a modal window.
    ui.form<KivMultiPrint>().chooseOutput(2);
    ui.click("Command1");
    auto* preview = dynamic_cast<report::PreviewWindow*>(topModal());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->pageCount(), 1);
    ui.screenshot("promotion-list");
    // The preview is closed here, as it would otherwise still be open when the test ends.
    ui.run([preview] { preview->close(); });
}

} // namespace
} // namespace orbelin
