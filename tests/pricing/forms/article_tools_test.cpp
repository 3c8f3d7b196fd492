/*
 * Takes the tools around articles through their dialogs: bulk update, copying, making a composite
 * article, cleaning up and defining make-up variants. Each test fills in a dialog, often first
 * with input that is refused and leaves it open, then confirms and reads the tables. Groups are
 * filled in by description, such as KABELS, while the rows hold the code KAB. Copying works on the
 * article that the article form shows, so that form is opened first.
 */
#include "article_form_fixture.h"

#include "dataentry/forms/data_detail.h"
#include "pricing/article_cleanup.h"
#include "pricing/article_update.h"
#include "printing/forms/print_dialog.h"
#include "schema/f_bsdpx.h"
#include "schema/f_propdpx.h"
#include "schema/f_proppx.h"
#include "schema/f_sarpx.h"
#include "ui/check_box.h"
#include "ui/form_registry.h"

#include <QDir>
#include <QTemporaryDir>

namespace orbelin {
namespace {

using namespace f_arpx;

class ArticleTools : public test::ArticleFormTest {
protected:
    ArticleTools()
    {
        // These three have type G, cancelled, which VOB3G25 has not. Their codes differ in the
        // second letter, so a range of two-letter prefixes can part them.
        for (const QString code : {"AB1", "AC2", "AE3"})
            add({{ar_grc, "KAB"}, {ar_cod, code}, {ar_omn, "Art " + code}, {ar_type, "G"}});
    }
    void choose(const QString& path, int option)
    {
        // The option is chosen inside ui.run(), as other direct calls on controls are here.
        ui.run([&] { ui.control<OptionGroup>(path).choose(option); });
    }
    db::Row articleOf(const QString& code) { return article("KAB", code); }
};

TEST_F(ArticleTools, TheBulkUpdateRefusesUnequalPrefixesAndChangesTheRangeChosen)
{
    ui.open("updart");
    // The first group of the list is chosen at once: there is no choice of all groups.
    EXPECT_FALSE(ui.value("groep").text().isEmpty());
    ui.fill("groep", "KABELS");
    ui.fill("van", "a");
    EXPECT_EQ(ui.text("van"), "A");
    ui.fill("tot", "AD");
    // "A" has one character and "AD" two, so the range is refused and the dialog stays open.
    ui.click("ok");
    EXPECT_EQ(ui.answer(), QString(prefixLengthsDiffer));
    EXPECT_EQ(ui.activeName(), "updart");

    // AB up to AD takes in AB1 and AC2; AE3 and VOB3G25 fall outside it.
    ui.fill("van", "AB");
    choose("stock", 2);
    choose("type", 3);
    ui.screenshot("bulk-article-update-articles");
    ui.click("leveranciersartikels");
    ui.fill("verhoging", "12,5");
    ui.screenshot("bulk-article-update");
    ui.click("ok");
    // A finished update closes the dialog, unlike the refusal above.
    EXPECT_TRUE(ui.forms().find("updart") == nullptr);
    EXPECT_TRUE(articleOf("AB1")[ar_voorraad]);
    EXPECT_EQ(articleOf("AC2")[ar_type], "U");
    EXPECT_FALSE(articleOf("AE3")[ar_voorraad]);
    EXPECT_FALSE(articleOf("VOB3G25")[ar_voorraad]);
    // The 12,5 increase is bound to the same range: this offer belongs to VOB3G25 and keeps its
    // 100.
    EXPECT_EQ(ctx.db.find(f_larpx::tag::larcod, {"KAB", "VOB3G25", "000020"})->value(f_larpx::lar_btp).number(), 100);
}

TEST_F(ArticleTools, TheArticleShownIsCopiedAndTheArticleFormShowsTheCopy)
{
    // Both fields get a value so that the zeros in the copy show they were reset, not just empty
    // from the start.
    ctx.db.update(table, db::Expr(ar_cod) == "VOB3G25", {db::assign(ar_vor, 12), db::assign(ar_ilb, 5)});
    openArticle();
    ui.openModal("copyart");
    ui.fill("pv_grc", "KABELS");
    // Filling in the group already proposes a code, which the user may replace.
    const QString drawn = ui.text("pv_art");
    EXPECT_FALSE(drawn.isEmpty());
    ui.fill("pv_art", "AB1");
    ui.screenshot("article-copy");
    ui.click("ok");
    EXPECT_EQ(ui.answer(), "Artikel bestaat reeds");
    EXPECT_EQ(ui.activeName(), "copyart");
    ui.fill("pv_art", "vob-kopie");
    ui.click("ok");
    EXPECT_EQ(ui.activeName(), "artikels");
    const db::Row copy = articleOf("VOB-KOPIE");
    EXPECT_EQ(std::tuple(copy[ar_vor], copy[ar_ilb], copy[ar_omn]), std::tuple(0_d, 0_d, QString("VOB 3G2,5")));
    // The two supplier offers are copied along with the article.
    EXPECT_EQ(ctx.db.count(db::Query(f_larpx::tag::larcod, {"KAB", "VOB-KOPIE"})), 2);
    EXPECT_EQ(ui.text("ar_cod"), "VOB-KOPIE");
}

TEST_F(ArticleTools, ACompositeArticleIsMadeFromTheCompositionGiven)
{
    using namespace f_sarpx;
    add({{sar_cod, "LNK"}, {sar_lnr, "000020"}, {sar_grc, "KAB"}, {sar_art, "VOB3G25"}, {sar_aant, 2}});
    // The dialog gets the code of the composition and a description to propose for the new
    // article.
    ui.openModal("link2art", {"LNK", "KAST 12"});
    EXPECT_EQ(ui.text("pv_oms"), "KAST 12");
    ui.fill("pv_grc", "KABELS");
    ui.fill("pv_art", "kast12");
    ui.fill("pv_lev", "1");
    // A short supplier code is filled out with zeros to six digits.
    EXPECT_EQ(ui.text("pv_lev"), "000001");
    ui.screenshot("composite-article");
    ui.click("ok");
    const db::Row made = articleOf("KAST12");
    EXPECT_EQ(std::tuple(made[ar_omn], made[ar_lev], made[ar_bvkp], made[ar_voorraad]),
              std::tuple(QString("KAST 12"), QString("000001"), true, true));
    // The composition is sought through the link stored in the new article, which proves the two
    // belong together.
    EXPECT_EQ(ctx.db.count(db::Query(f_sarpx::tag::linkcode, {made[ar_link]})), 1);
}

TEST_F(ArticleTools, TheCleanUpListsWhatItKept)
{
    // AB1 gets a line in f_bsdpx and AC2 a quantity in ar_vor2. AE3 has neither, so the clean-up
    // can remove it.
    add({{f_bsdpx::bd_nr, "00000042"}, {f_bsdpx::bd_grc, "KAB"}, {f_bsdpx::bd_art, "AB1"}});
    ctx.db.update(table, db::Expr(ar_cod) == "AC2", {db::assign(ar_vor2, 3)});
    // The list goes to the printer that writes PDF files into a folder.
    const QTemporaryDir printer;
    // If ORBELIN_SHOTS is set, the PDF is written there and outlives the test; the temporary
    // folder disappears with printer.
    const QString folder = qEnvironmentVariable("ORBELIN_SHOTS", printer.path());
    ctx.sysvar.pdfprinter_map = folder;
    ui.open("artikels_clean");
    ui.click("ok");
    EXPECT_EQ(ui.answer(), "Selecteer eerst een groep");
    ui.fill("groep", "KABELS");
    choose("typeart", 1);
    ui.screenshot("article-cleanup");
    ui.click("ok");
    EXPECT_FALSE(ctx.db.exists(tag::arcod, {"KAB", "AE3"}));
    EXPECT_TRUE(ctx.db.exists(tag::arcod, {"KAB", "VOB3G25"})); // not cancelled
    // The test has to stop here if the list didn't open, since the cast below throws on any other
    // form.
    ASSERT_EQ(ui.activeName(), "prtartzui");
    EXPECT_FALSE(ui.isShown("prtartzui.Kivbutton1")) << "the list keeps no choices";
    ui.screenshot("article-cleanup-list");
    ui.run([&] { dynamic_cast<PrintDialog&>(ui.form()).output_type = 1; });
    ui.click("Command1");
    // The name is matched by its beginning, as the rest of it is not fixed here.
    EXPECT_FALSE(QDir(folder).entryList({"artzuiv*.pdf"}).isEmpty());
    EXPECT_EQ(ui.activeName(), "artikels_clean");
}

TEST_F(ArticleTools, VariantsOfAMakeUpGroupAreNumberedAndStoredOnLeaving)
{
    using namespace f_propdpx;
    add({{f_proppx::pr_cod, "000020"}, {f_proppx::pr_oms, "Schakelaars"}, {f_proppx::pr_artoms, "Standaard"}});
    add({{f_proppx::pr_cod, "000040"}, {f_proppx::pr_oms, "Kabels"}});
    // The existing numbers are 000020 and 000060. New ones go on from the highest in steps of 20,
    // giving 000080 and 000100, and leave the gap at 000040 alone.
    add({{wk_groep, "000040"}, {wk_code, "000020"}, {wk_oms, "Eerste"}});
    add({{wk_groep, "000040"}, {wk_code, "000060"}, {wk_oms, "Tweede"}});
    ui.open("propdef", {"000040"});
    EXPECT_EQ(ui.control<KivDataDetail>("varianten").engine().count(), 2);

    ui.click("varianten.btdtnew");
    ui.fill("wk_grc", "KABELS");
    ui.fill("wk_art", "VOB3G25");
    EXPECT_EQ(ui.text("wk_oms"), "VOB 3G2,5");
    // Another group where the code names no article empties the description; the group back gives it again.
    for (const auto& [group, description] : {std::pair{"ALGEMEEN", ""}, {"KABELS", "VOB 3G2,5"}}) {
        ui.fill("wk_grc", group);
        EXPECT_EQ(ui.text("wk_oms"), description) << group;
    }
    // Adding another variant also leaves the one on screen, which is stored as 000080.
    ui.click("varianten.btdtnew");
    ui.fill("wk_oms", "Vrij");
    ui.screenshot("price-make-up-variants");
    // Choosing another group stores the variant on screen first.
    ui.run([&] { ui.control<KivDataDetail>("groepen").engine().goTo(0); });
    // Group 000020 is now shown, with its own standard article and no variants.
    EXPECT_EQ(ui.text("standaardartikel"), "Standaard");
    EXPECT_EQ(ui.control<KivDataDetail>("varianten").engine().count(), 0);
    const auto stored = [&](const QString& code) { return ctx.db.find(f_propdpx::tag::code, {"000040", code}); };
    // Asserted before use, because the lookups below go through the result without testing it.
    ASSERT_TRUE(stored("000080"));
    EXPECT_EQ(std::tuple(stored("000080")->value(wk_art).text(), stored("000080")->value(wk_oms).text()),
              std::tuple(QString("VOB3G25"), QString("VOB 3G2,5")));
    ASSERT_TRUE(stored("000100"));
    EXPECT_EQ(stored("000100")->value(wk_oms).text(), "Vrij");
}

} // namespace
} // namespace orbelin
