/*
 * Drives the article form from the keyboard and its menus, and compares the fields on screen with
 * the stored article. F5 starts a new article in key entry, Enter creates it and goes on to
 * editing, F6 edits an existing one, and PgDown saves and returns to browsing. A refused save
 * leaves the form in editing. Settings in ctx are put in place before the form is opened.
 */
#include "article_form_fixture.h"

#include "core/global_settings.h"
#include "core/sysvar.h"
#include "platform/values/clock.h"

namespace orbelin {
namespace {

using namespace f_arpx;

class ArticleForm : public test::ArticleFormTest {};

TEST_F(ArticleForm, NewArticleTakesTheNumberProposedWhenTheGroupIsLeftAndTheGroupsMethod)
{
    ui.open("artikels");
    // In key entry just the group and code are asked; the pages stay hidden until the article
    // exists.
    ui.type("<F5>");
    EXPECT_EQ(status(), RecordStatus::KeyEntry);
    EXPECT_EQ(ui.focused(), "ar_grc");
    EXPECT_FALSE(ui.isShown("pages"));
    // Each time the group is left a number is drawn; those not used are lost.
    ui.type("KABELS<Tab><Shift+Tab><Tab><Shift+Tab><Tab>");
    EXPECT_EQ(ui.text("ar_cod"), "3");
    ui.type("<Enter>");
    ASSERT_EQ(status(), RecordStatus::Edit);
    EXPECT_TRUE(ui.isShown("pages"));
    const db::Row created = article("KAB", "3");
    // The 2 comes from group KAB; the ALG article in the next test gets 1.
    EXPECT_EQ(created[ar_berek], 2);
    EXPECT_EQ(created[ar_btw], "3");
    EXPECT_TRUE(created[ar_voorraad]);
    EXPECT_EQ(created[ar_type], "C");
    EXPECT_EQ(created[ar_datc], ctx.clock.today());
    // This call draws a number itself. Leaving the group three times used 1, 2 and 3, so 4 shows
    // that creating the article took no further number.
    EXPECT_EQ(NieuwNummer(ctx, "ART"), 4);
}

TEST_F(ArticleForm, ATypedCodeReplacesTheProposedNumber)
{
    ui.open("artikels");
    ui.type("<F5>ALG<Tab>");
    EXPECT_EQ(ui.text("ar_cod"), "1");
    // Typing replaces the proposed 1 as a whole, so the code is EIGEN1 without a leftover digit.
    ui.type("EIGEN1<Enter>Schakelaar<Tab><PgDown>");
    EXPECT_EQ(status(), RecordStatus::Browse);
    const db::Row created = article("ALG", "EIGEN1");
    EXPECT_EQ(created[ar_omn], "Schakelaar");
    EXPECT_EQ(created[ar_berek], 1);
    EXPECT_EQ(created[ar_wijzig], ctx.appl.user);
}

TEST_F(ArticleForm, SavingStampsTheChangeAndAnOddBarcodeIsRefused)
{
    ctx.ms.ms_barcode = true;
    // A foreign name is put in first, so that finding the current user afterwards can be due to
    // the save alone.
    ctx.db.update(table, {}, {db::assign(ar_wijzig, "XYZ")});
    openArticle();
    ui.type("<F6>");
    ui.click("gegevens2");
    // Seven digits are refused and eight accepted; the check comes on saving, not on leaving the
    // box.
    ui.fill("ar_barcode", "1234567");
    ui.type("<PgDown>");
    EXPECT_EQ(ui.answer(), "Lengte van barcode moet even zijn");
    EXPECT_EQ(status(), RecordStatus::Edit);
    ui.fill("ar_barcode", "12345678");
    ui.screenshot("article-more-data");
    ui.type("<PgDown>");
    EXPECT_EQ(status(), RecordStatus::Browse);
    EXPECT_EQ(article("KAB", "VOB3G25")[ar_barcode], "12345678");
    EXPECT_EQ(article("KAB", "VOB3G25")[ar_wijzig], ctx.appl.user);
}

TEST_F(ArticleForm, DeletingOnlyTellsHowArticlesLeave)
{
    openArticle();
    ui.run([&] { form().nvDelete(); });
    EXPECT_EQ(
        ui.answer(),
        "Schrap Artikels door de status op 'geannuleerd' te plaatsen, en daarna het programma 'uitzuiveren' uit te "
        "voeren");
    // The deletion stops at the message: the article is still in the table.
    EXPECT_TRUE(ctx.db.exists(tag::arcod, {"KAB", "VOB3G25"}));
}

TEST_F(ArticleForm, TheMenusOfferTheArticleJobsWhileBrowsing)
{
    openArticle();
    ui.click("acties");
    EXPECT_THAT(ui.menu(), testing::Contains("Herbereken prz"));
    ui.choose("Herbereken prz");
    EXPECT_EQ(ui.activeName(), "updprz");
    ui.click("cancel");
    // From here on the article is in editing, which takes the price job out of the actions menu
    // and makes the recalculation of all prices below skip this article.
    ui.type("<F6>");
    ui.click("acties");
    EXPECT_THAT(ui.menu(), testing::Not(testing::Contains("Herbereken prz")));
    ui.press("Esc");

    // The form's own menu is there in every status, also on the background of a page.
    ui.rightClick("gegevens");
    EXPECT_EQ(ui.menu(), QStringList({"Herbereken ALLE prijzen", "Selectief Aanpassen artikels"}));
    ui.choose("Herbereken ALLE prijzen");
    // The article being edited is passed by, and named at the end.
    EXPECT_EQ(ui.answer(), "Niet herberekend, in gebruik door een andere gebruiker:\nKAB VOB3G25");
}

TEST_F(ArticleForm, PackingProposesThresholdsAndTheUnitIsTranslated)
{
    openArticle();
    ui.type("<F6>");
    ui.fill("ar_verp", "25");
    // The thresholds are multiples of the packing: 5 x 25 = 125 here, and 3 x 25 = 75 for ar_hoev3
    // once saved.
    EXPECT_EQ(form().record()[ar_hoev5], 125);
    ui.fill("ar_nve", "ST");
    EXPECT_EQ(form().record()[ar_fve], "PC");
    ui.screenshot("article-general");
    ui.type("<PgDown>");
    EXPECT_EQ(article("KAB", "VOB3G25")[ar_hoev3], 75);
}

TEST_F(ArticleForm, CopperAndPreflexGroupsExcludeEachOther)
{
    add({{koper::kp_groep, "A"}, {koper::kp_coef, 1.25_d}});
    openArticle();
    ui.type("<F6>");
    ui.click("voorraad_koper");
    EXPECT_TRUE(ui.isShown("ar_flexgr"));
    // Choosing a copper group copies its coefficient into the article and hides the preflex group.
    ui.fill("ar_kopgr", "A");
    EXPECT_EQ(form().record()[ar_kopcoef], 1.25_d);
    EXPECT_FALSE(ui.isShown("ar_flexgr"));
    ui.screenshot("article-stock");
    ui.fill("ar_kopgr", "");
    EXPECT_TRUE(ui.isShown("ar_flexgr"));
    // Clearing the copper group brings the other box back but doesn't reset the coefficient.
    EXPECT_EQ(form().record()[ar_kopcoef], 1.25_d);
}

TEST_F(ArticleForm, WithoutThePurchaseRightThereAreNoPurchasePages)
{
    ctx.sysvar.akgeg = false;
    openArticle();
    EXPECT_EQ(pageCaptions(), QStringList({"Gegevens", "Gegevens2", "Voorraad/Koper", "Bobijnen"}));
    // The form is left and opened anew, so that it is built with the right switched on; Aankoop
    // and Prijsinfo then appear.
    ui.run([&] { form().nvExit(); });
    ctx.sysvar.akgeg = true;
    openArticle();
    EXPECT_EQ(pageCaptions(),
              QStringList({"Gegevens", "Gegevens2", "Aankoop", "Voorraad/Koper", "Bobijnen", "Prijsinfo"}));
}

} // namespace
} // namespace orbelin
