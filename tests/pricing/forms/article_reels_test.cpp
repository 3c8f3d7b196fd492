/*
 * Checks the reels page of an article being edited: who may have reels, which numbers are accepted
 * and what stays fixed once a reel has gone out. The tests set ar_bobijn directly in the table
 * before opening the form, as new reels are refused without it.
 */
#include "article_form_fixture.h"

#include "dataentry/forms/data_detail.h"

namespace orbelin {
namespace {

using namespace bobijn;

class ArticleReels : public test::ArticleFormTest {
protected:
    // Without a date the reel has not gone out and can still be changed.
    void addReel(const QString& number, const QString& detail, QDate out = {})
    {
        add({{bob_nr, number}, {bob_grc, "KAB"}, {bob_art, "VOB3G25"}, {bob_det, detail}, {bob_datuit, out}});
    }
    KivPageControl& reels() { return form().reels().engine(); }
};

TEST_F(ArticleReels, OnlyAReelArticleTakesNewReels)
{
    openArticle();
    ui.type("<F6>");
    ui.click("bobijnen");
    ui.click("btDtNew");
    EXPECT_EQ(ui.answer(), "Dit artikel is geen bobijnartikel!");
    EXPECT_EQ(reels().count(), 0);
}

TEST_F(ArticleReels, AReelNumberIsRequiredAndUnique)
{
    ctx.db.update(f_arpx::table, {}, {db::assign(f_arpx::ar_bobijn, true)});
    // Number 12 is taken by another article of the group, so a check within the article's own
    // reels would miss it.
    add({{bob_nr, "12"}, {bob_grc, "KAB"}, {bob_art, "ANDER"}, {bob_det, "000020"}});
    openArticle();
    ui.type("<F6>");
    ui.click("bobijnen");
    ui.click("btDtNew");
    ASSERT_EQ(reels().count(), 1);
    EXPECT_EQ(ui.focused(), "bob_nr");
    EXPECT_EQ(reels().line()[bob_datin], ctx.clock.today());
    ui.type("12<Tab>");
    EXPECT_EQ(ui.answer(), "Dit bobijnnummer bestaat reeds bij een ander artikel!");
    EXPECT_EQ(ui.focused(), "bob_nr");
    // An emptied number is refused too, with the focus kept; 123 is free and lets it move on.
    ui.type("<Ctrl+A><Backspace><Tab>");
    EXPECT_EQ(ui.answer(), "Geef een bobijnnummer in!");
    ui.type("123<Tab>");
    EXPECT_EQ(ui.focused(), "bob_typenl");
    ui.screenshot("article-reels");
}

TEST_F(ArticleReels, AReelThatWentOutCannotBeChangedAndKeepsItsArticleAReelArticle)
{
    ctx.db.update(f_arpx::table, {}, {db::assign(f_arpx::ar_bobijn, true)});
    addReel("R1", "000020", QDate(2026, 5, 1));
    addReel("R2", "000040");
    openArticle();
    ui.type("<F6>");
    ui.click("bobijnen");
    // Row 0 is R1, which went out, and row 1 is R2, still here.
    ui.run([&] { reels().goTo(0); });
    EXPECT_FALSE(ui.isEditable("bob_typenl"));
    ui.run([&] { reels().goTo(1); });
    EXPECT_TRUE(ui.isEditable("bob_typenl"));

    ui.click("gegevens");
    ui.click("ar_bobijn");
    EXPECT_EQ(ui.answer(), "Er zijn nog bobijnen aanwezig voor dit artikel!");
    // The refused click must also be undone in the record, or the next save would store it.
    EXPECT_TRUE(form().record()[f_arpx::ar_bobijn]);
}

} // namespace
} // namespace orbelin
