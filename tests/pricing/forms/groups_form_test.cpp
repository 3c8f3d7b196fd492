/*
 * Tests deleting a group, its discount pages and the editing of markups in the lookup. Discount
 * categories are in use only when they have a name in the settings, so the tests set those names
 * before opening a form.
 */
#include "article_form_fixture.h"

#include "core/global_settings.h"
#include "ui/lookup/lookup_form.h"

namespace orbelin {
namespace {

using namespace f_grpx;

class GroupForm : public test::ArticleFormTest {};

TEST_F(GroupForm, AGroupWithArticlesIsRefusedBeforeTheQuestion)
{
    ui.open("groepen");
    ui.run([&] { ui.form<KivDataForm>().goTo("KAB"); });
    ui.type("<F7>");
    // The refusal comes in place of the question, so the user is never asked to confirm something
    // that can't be done.
    EXPECT_EQ(ui.answer(), "Er zijn nog artikels van deze groep!");
    EXPECT_EQ(ui.box(), "") << "nothing is asked";
    EXPECT_TRUE(ctx.db.exists(tag::grcod, {"KAB"}));

    // No article was added to ALG, so here the question is asked and yes deletes the group.
    ui.run([&] { ui.form<KivDataForm>().goTo("ALG"); });
    ui.type("<F7>");
    EXPECT_EQ(ui.answer("Ja"), "Wilt u zeker dit record schrappen");
    EXPECT_FALSE(ctx.db.exists(tag::grcod, {"ALG"}));
}

TEST_F(GroupForm, OnlyCategoriesWithANameHavePercentages)
{
    ctx.ms.ms_pgkvkoms1 = "INST";
    ctx.ms.ms_pgkvkoms2 = "";
    ui.open("groepen");
    ui.run([&] { ui.form<KivDataForm>().goTo("KAB"); });
    ui.type("<F6>");
    ui.click("kortingen_verhogingen");
    EXPECT_TRUE(ui.isShown("gr_kor1"));
    EXPECT_FALSE(ui.isShown("gr_kor2"));
    EXPECT_FALSE(ui.isShown("gr_verh2"));
    ui.fill("gr_kor1", "12,5");
    ui.click("extra_artikelkortingen");
    // The extra article discounts don't depend on category names: the second shows although
    // category 2 has none.
    EXPECT_TRUE(ui.isShown("gr_groep2"));
    ui.click("gr_groep1");
    ui.type("<PgDown>");
    const db::Row group = ctx.db.find(tag::grcod, {"KAB"}).value();
    EXPECT_EQ(group[gr_kor1], 12.5_d);
    EXPECT_TRUE(group[gr_groep1]);
    ui.screenshot("group-discounts");
}

TEST_F(GroupForm, TheLookupChangesMarkupsInPlace)
{
    ctx.ms.ms_pgkvkoms1 = "INST";
    ui.openModal("sergrp", {"KAB"});
    auto& grid = ui.form<KivBrowseSearch>().grid();
    // Column 2 holds gr_verh1, the markup of category 1, as the value stored at the end shows.
    EXPECT_FALSE(grid.view().header().isSectionHidden(2));
    EXPECT_TRUE(grid.view().header().isSectionHidden(3)) << "a category without a name is not in use";
    ui.run([&] { grid.activateColumn(2); });
    // Enter stores the cell at once, so leaving the lookup with Esc doesn't undo it.
    ui.type("150<Enter>");
    ui.press("Esc");
    EXPECT_EQ(ctx.db.find(tag::grcod, {"KAB"}).value()[gr_verh1], 150);
}

} // namespace
} // namespace orbelin
