/*
 * Opens the two article lookups as another form would, with a LookupRequest, and checks the rows
 * listed and the choice handed back. The grouped lookup keeps to the caller's group and can be
 * limited to stock articles; the flat one lists across groups. Each lookup is closed again with
 * Enter, which returns a choice, or with Esc.
 */
#include "article_form_fixture.h"

#include "pricing/forms/article_search.h"
#include "ui/grid/grid.h"
#include "ui/grid/grid_view.h"
#include "ui/lookup/lookup_contract.h"

namespace orbelin {
namespace {

using namespace f_arpx;

class ArticleLookup : public test::ArticleFormTest {
protected:
    ArticleLookup()
    {
        // EXVB is a stock article in KAB and DOOS one in ALG. VOB3G25 from the fixture is not
        // marked as stock, so each filter has something to leave out.
        add({{ar_grc, "KAB"}, {ar_cod, "EXVB"}, {ar_omn, "EXVB 3G1,5"}, {ar_voorraad, true}, {ar_vor, 40}});
        add({{ar_grc, "ALG"}, {ar_cod, "DOOS"}, {ar_omn, "Inbouwdoos"}, {ar_voorraad, true}});
    }
    ArticleSearch& search() { return ui.form<ArticleSearch>(); }
};

TEST_F(ArticleLookup, ShowsTheArticlesOfTheCallersGroupAndReturnsCodeAndGroup)
{
    ui.openModal("serart", LookupRequest{.start = "EX", .groep = "KAB"}.arguments());
    // DOOS is missing because of the group. The start "EX" does not filter: it just puts the list
    // on EXVB, and VOB3G25 stays in it.
    EXPECT_EQ(search().grid().texts(1), QStringList({"EXVB", "VOB3G25"}));
    EXPECT_EQ(search().grid().row()[ar_cod], "EXVB");
    EXPECT_EQ(ui.text("ar_vor"), "40");
    ui.screenshot("article-lookup");
    ui.press("Enter");
    EXPECT_EQ(ui.result().text(), "EXVB");
    // Codes are looked up together with their group, so the caller gets the group next to the
    // code.
    EXPECT_EQ(ui.result().get<LookupChoice>()->Groep, "KAB");
}

TEST_F(ArticleLookup, TheGroupHeaderShowsWhatIsTypedAsItIsTyped)
{
    ui.openModal("serart", LookupRequest{.groep = "KAB"}.arguments());
    auto& groups = ui.control<KivBrowse>("groepen");
    groups.setFocus();
    for (const auto& [keys, caption] : std::vector<std::pair<QString, QString>>{{"<Right>", "Groep"},
                                                                                {"K", "Groep <K>"},
                                                                                {"A", "Groep <KA>"},
                                                                                {"<Backspace>", "Groep <K>"},
                                                                                {"<Tab>", "Groep"}}) {
        // The caption follows the typed text key by key: K, KA, then K again after Backspace. Tab
        // leaves the list and clears it.
        ui.type(keys);
        EXPECT_EQ(groups.view().caption(1), caption) << keys.toStdString();
    }
    ui.press("Esc");
}

TEST_F(ArticleLookup, StockModeLeavesOutArticlesThatAreNoStockArticles)
{
    ui.openModal("serart", LookupRequest{.groep = "KAB"}.arguments());
    ui.click("toon_voorraadartikels");
    EXPECT_FALSE(search().showsAll());
    EXPECT_EQ(search().grid().texts(0), QStringList({"EXVB 3G1,5"}));
    ui.press("Esc");
}

TEST_F(ArticleLookup, TheFlatLookupListsAllGroups)
{
    ui.openModal("serart2", LookupRequest{.groep = "KAB"}.arguments());
    // Group KAB is passed here as well, yet DOOS from ALG is listed.
    EXPECT_EQ(ui.form<KivBrowseSearch>().grid().texts(1), QStringList({"DOOS", "EXVB", "VOB3G25"}));
    ui.press("Esc");
    // Esc hands back an empty code, which tells the caller that nothing was chosen.
    EXPECT_EQ(ui.result().text(), "");
}

} // namespace
} // namespace orbelin
