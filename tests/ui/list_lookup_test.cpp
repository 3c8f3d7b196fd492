/*
 * Checks two look-ups over the same articles, a list and a grid, from the start text they open
 * with to the key, accepted flag and group they hand back. The fixture inserts five articles in
 * two groups and registers both forms as one class template over different bases. A test opens a
 * form by name, sends keys and clicks, and reads the current row through whichever look-up is
 * open. The forms refer to the fixture's m_group, so a test sets it before it opens one.
 */
#include "schema/f_arpx.h"
#include "support/forms/form_test.h"
#include "ui/lookup/filter_form.h"
#include "ui/lookup/list_lookup.h"

namespace orbelin {
namespace {

using namespace f_arpx;
using testing::ElementsAre;

/// The articles of the group the caller works in: by code within the group, or by description over all groups.
template <class Base>
class Articles : public Base {
public:
    // The lambda holds a reference to the caller's string, not its value at construction: the
    // string has to outlive the form, and a later change to it shows at the next call.
    Articles(Context& ctx, QString& group, QString filtform = {})
        : Base(ctx, {.caption = "Artikels",
                     .table = table,
                     .returnkey = ar_cod,
                     .zoekveld = ar_omn,
                     .volgorde = {"Code", "Omschrijving"},
                     .tablegroep = [&group] { return group; },
                     .columns = {{"Code", ar_cod}, {"Omschrijving", ar_omn}},
                     .filtform = std::move(filtform)})
    {
    }

protected:
    // Order 1, the code, shows rows along tag::artikel; the other order passes nullptr, for no
    // tag. The explicit this-> is needed because Base is a template parameter, so its members are
    // not found by plain name.
    void Volgorde_click() override { this->showRows(this->volgorde() == 1 ? &tag::artikel : nullptr); }
};

class ListLookup : public test::FormTest {
protected:
    ListLookup()
    {
        // Codes starting with VOB occur in both groups, and by code A60 precedes VOB2 while by
        // description Lamp 2 precedes Lamp A60, so a wrong group or order lands on another row.
        for (const auto& [group, code, description] : {std::tuple{"KAB", "VOB1", "Kabel VOB 1"},
                                                       {"KAB", "VOB3", "Kabel VOB 3"},
                                                       {"KAB", "XVB5", "Kabel XVB 5"},
                                                       {"LMP", "VOB2", "Lamp 2"},
                                                       {"LMP", "A60", "Lamp A60"}})
            ctx.db.insert(db::Row(table).set(ar_grc, group).set(ar_cod, code).set(ar_omn, description));
        ui.forms().add("filtart", [](Context& user) {
            return std::make_unique<KivFilter>(user, FilterRows{{"Omschrijving", upper(ar_omn)}});
        });
        ui.forms().add("artlijst", [this](Context& user) {
            return std::make_unique<Articles<KivOpzForm>>(user, m_group, "filtart");
        });
        ui.forms().add("artgrid",
                       [this](Context& user) { return std::make_unique<Articles<KivOpzBrowse>>(user, m_group); });
    }

    // A failed cast to a reference throws std::bad_cast, so this and current() work only while a
    // look-up derived from KivListLookup is open.
    KivBrowse& list() const { return dynamic_cast<KivListLookup&>(ui.form()).OpzList(); }
    QString current() const { return list().row()[ar_grc] + "/" + list().row()[ar_cod]; }
    QString chosenGroup() const { return ui.result().get<LookupChoice>()->Groep; }

    QString m_group = "KAB";
};

TEST_F(ListLookup, TheListSeeksTheGroupAndTheTextAndOkHandsBackTheKey)
{
    ui.openModal("artlijst", {"VOB", "KAB"});
    EXPECT_EQ(ui.text("Zoekstring"), "VOB");
    EXPECT_EQ(current(), "KAB/VOB1");
    ui.screenshot("kivopzform");
    ui.type("VOB3");
    EXPECT_EQ(current(), "KAB/VOB3");
    // Rows run by group, then code: from KAB/VOB3 the steps reach KAB/XVB5, LMP/A60 and LMP/VOB2,
    // and the fourth has nowhere to go. The group decides where the seek lands, not which rows are
    // listed.
    ui.type("<Down><Down><Down><Down>");
    EXPECT_EQ(current(), "LMP/VOB2") << "the list stops at its last row";
    ui.type("<Up><Up>");
    EXPECT_EQ(current(), "KAB/XVB5");
    ui.type("<Enter>");
    EXPECT_TRUE(ui.result().accepted);
    EXPECT_EQ(ui.result().text(), "XVB5");
    EXPECT_EQ(chosenGroup(), "KAB");

    // Without a tag the text is sought in the description, whatever the group; the group handed back is still the
    // caller's.
    m_group = "LMP";
    ui.openModal("artlijst", {"", "KAB"});
    ui.type("<Tab><Down>");
    EXPECT_EQ(ui.text("Volgorde"), "Omschrijving");
    ui.fill("Zoekstring", "Lamp A");
    EXPECT_EQ(current(), "LMP/A60");
    // By description the page starts at Kabel VOB 1, so a click near the top left gives VOB1
    // although Lamp A60 was the current row.
    ui.doubleClick("OpzList", {5, 5});
    EXPECT_EQ(ui.result().text(), "VOB1") << "the double click chose the first row on the page";
    EXPECT_EQ(chosenGroup(), "KAB");
}

TEST_F(ListLookup, CancelGivesTheStartValueInTheListAndNothingInTheGrid)
{
    for (const auto& [form, answer] : {std::pair{"artlijst", "VOB"}, {"artgrid", ""}}) {
        SCOPED_TRACE(form);
        ui.openModal(form, {"VOB", "KAB"});
        ui.type("3");
        ui.type("<Esc>");
        EXPECT_FALSE(ui.result().accepted);
        EXPECT_EQ(ui.result().text(), answer);
        EXPECT_EQ(chosenGroup(), "KAB");
    }

    // OK without a row keeps the result as it was: empty.
    ui.openModal("artlijst", LookupRequest{.start = "VOB", .fixedFilter = ar_grc == "ZZZ"}.arguments());
    // No article is in group ZZZ. The fixture's current() reads a row, so the list itself is asked
    // here.
    EXPECT_EQ(list().current(), nullptr);
    ui.click("btok");
    EXPECT_TRUE(ui.result().accepted);
    EXPECT_EQ(ui.result().text(), "");
}

TEST_F(ListLookup, TheGridSeeksTheGroupInCapitalsAndSortingReturnsToTheSearchText)
{
    m_group = "kab";
    ui.openModal("artgrid", {"XV"});
    EXPECT_EQ(ui.form().caption(), "Artikels");
    EXPECT_EQ(ui.focused(), "zoekstring");
    EXPECT_EQ(current(), "KAB/XVB5");
    ui.type("B");
    EXPECT_EQ(ui.text("Zoekstring"), "XVB") << "typing goes on after the start value";
    // Two steps lead from XVB5 over VOB3 to VOB1; the other two have no effect.
    ui.type("<Up><Up><Up><Up>");
    EXPECT_EQ(current(), "KAB/VOB1") << "the grid stops at its first row";
    ui.screenshot("kivopzbrowse");

    ui.type("<Tab><Down>");
    EXPECT_EQ(ui.focused(), "zoekstring");
    ui.fill("Zoekstring", "Lamp");
    EXPECT_EQ(current(), "LMP/VOB2");
    ui.type("<Tab>");
    EXPECT_EQ(ui.focused(), "opzlist");
    // By description Lamp A60 follows Lamp 2, so one step down reaches it; by code it would come
    // before.
    ui.type("<Down><Enter>");
    EXPECT_EQ(ui.result().text(), "A60") << "Enter in the grid presses OK";
}

TEST_F(ListLookup, TheShortcutMenuSetsTheUserFilterOverTheFixedOne)
{
    ui.openModal("artlijst", LookupRequest{.fixedFilter = ar_grc == "KAB"}.arguments());
    EXPECT_THAT(list().texts(1), ElementsAre("Kabel VOB 1", "Kabel VOB 3", "Kabel XVB 5"));
    ui.rightClick("");
    EXPECT_THAT(ui.menu(), ElementsAre("Filter Instellen"));
    ui.choose("Filter Instellen");
    // The text may stand anywhere and in either case: vob is found inside Kabel VOB 1 and Kabel
    // VOB 3, but not in Kabel XVB 5.
    ui.type("<Tab>vob<Enter>");
    EXPECT_THAT(list().texts(1), ElementsAre("Kabel VOB 1", "Kabel VOB 3"));
    ui.rightClick("");
    ui.choose("Filter Instellen");
    ui.type("<Esc>");
    EXPECT_THAT(list().texts(1), ElementsAre("Kabel VOB 1", "Kabel VOB 3"))
        << "a cancelled filter form changes nothing";
    ui.type("<Esc>");

    // Without a filter form the entry does nothing.
    ui.openModal("artgrid", LookupRequest{.fixedFilter = ar_grc == "LMP"}.arguments());
    ui.rightClick("");
    ui.choose("Filter Instellen");
    // The rows stand in code order, A60 before VOB2.
    EXPECT_THAT(list().texts(1), ElementsAre("Lamp A60", "Lamp 2"));
    ui.type("<Esc>");
}

} // namespace
} // namespace orbelin
