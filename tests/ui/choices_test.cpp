/*
 * Drives the controls through which a user picks a value (drop-down lists, ticks, option buttons)
 * and the box that describes a code, and compares the bound variable with what the form shows. A
 * test stores its customers or builds a fixed list, opens a form with show, then types keys into
 * it. The bound variables are shared by reference between form and test, so a keystroke can be
 * checked at once and a test can also change the value behind the form's back. Such a change, like
 * a row added to the table later, reaches the screen only after a refresh or a fresh reading of
 * the rows.
 */
#include "ui/test_form.h"

#include "platform/db/database.h"
#include "schema/btwcodes.h"
#include "schema/klpx.h"
#include "schema/ldpx.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace orbelin::test {
namespace {

using namespace klpx;

// Supplies the variable that the first control is bound to. GoogleTest builds a new fixture for
// each test, so code starts empty every time.
class Choosing : public UiTest {
protected:
    // Writes straight to the table without telling any form. A customer added while a form is open
    // therefore stays out of its list until the rows are read again, and several tests below count
    // on that.
    void addCustomer(const char* number, const char* name, const char* town = "")
    {
        ctx.db.insert(db::Row(table).set(kl_cod, number).set(kl_nam, name).set(kl_wpl, town));
    }

    QString code;
};

// The letters typed so far form a search text that is matched against the start of the rows. A
// letter that leaves no match is dropped, and leaving the box and coming back starts a new search
// text.
TEST_F(Choosing, TypeAheadGrowsDropsMissesAndStartsAnewOnEntering)
{
    show([this](KivForm& f) {
        const Choices units{{"Bobijn", "B"}, {"Meter", "M"}, {"Mof", "F"}};
        return Column{f.combo(code, units).allowEmpty().onChange(note("change")), f.text({})};
    });
    // The pairs build on one another, so their order matters. "m" finds Meter, "mx" finds nothing
    // and the x is dropped, "mo" finds Mof, and Backspace returns to "m" and so to Meter. Del
    // empties the box because allowEmpty is set. In the sixth pair the two Enters go to the second
    // box and come round again, after which "b" is a search of its own and not "mb".
    for (const auto& [keys, chosen] : {std::pair{"m", "M"},
                                       {"x", "M"},
                                       {"o", "F"},
                                       {"<Backspace>", "M"},
                                       {"<Del>", ""},
                                       {"m<Enter><Enter>b", "B"},
                                       {"<Down>", "M"}}) {
        ui.type(keys);
        EXPECT_EQ(code, chosen) << keys;
    }
    // The variable follows each keystroke, but the change hook waits until the box is left. It was
    // left once, at the first Enter after "m"; the later "b" and Down are still pending inside the
    // box.
    EXPECT_EQ(takeSteps(), "change");
    ui.type("<Alt+Down>");
    ui.screenshot("combo");
    // Closing the open list with Esc keeps the row that was current.
    ui.type("<Esc>");
    EXPECT_EQ(code, "M");
}

// A row of three texts holds the text, the value and the second column. The closed box shows only
// the first of them, so "s" gives the value SCH while the box reads SCHAKELAARS.
TEST_F(Choosing, ASecondColumnShowsInTheOpenListBesideTheTextThatIsChosen)
{
    show([this](KivForm& f) {
        const Choices groups{{"KABELS", "KAB", "KAB"}, {"SCHAKELAARS", "SCH", "SCH"}};
        return Column{f.combo(code, groups).named("groep"), f.text({})};
    });
    ui.type("s");
    EXPECT_EQ(code, "SCH");
    EXPECT_EQ(ui.text("groep"), "SCHAKELAARS");
    const QComboBox& box = *ui.control<ComboBox>("groep").comboBox();
    // The checks on column 1 below mean something only when the model has two columns, so the test
    // stops here otherwise.
    ASSERT_EQ(box.model()->columnCount(), 2);
    EXPECT_EQ(box.model()->index(0, 1).data().toString(), "KAB");
    ui.type("<Alt+Down>");
    // The view has to be open before its width is measured. It must exceed the longest text with
    // its code beside it, or one of the columns would be cut off.
    EXPECT_GT(box.view()->width(), box.view()->fontMetrics().horizontalAdvance("SCHAKELAARS SCH"));
    ui.screenshot("combo-two-columns");
    ui.type("<Esc>");
}

TEST_F(Choosing, TheVatComboOffersTheSelectedCodesAndAFieldComboShowsTheFieldOfItsValue)
{
    namespace vat = btwcodes;
    // An empty condition removes all rows, so that the list compared below consists of nothing but
    // the codes added here.
    ctx.db.remove(vat::table, db::Expr());
    for (const auto& [vatCode, description, selected] :
         {std::tuple{"2", "6 %", true}, {"1", "21 %", true}, {"5", "MEDECONTRACTANT", false}})
        ctx.db.insert(db::Row(vat::table)
                          .set(vat::btw_code, vatCode)
                          .set(vat::btw_omsn, description)
                          .set(vat::btw_sel, selected));
    addCustomer("000001", "MAES");
    addCustomer("000002", "PEETERS");
    QString chosenVat;
    show([&](KivForm& f) {
        const Choices numbers{{"EERSTE", "000001"}, {"TWEEDE", "000002"}, {"ZONDER", "000009"}};
        return Column{f.make<KivBtw>(chosenVat).named("btw"),
                      f.make<KivDataFieldCombo>(code, numbers, tag::code, kl_nam).named("klant"), f.text({})};
    });
    // The codes went in as 2, 1 and 5. The list comes back with 1 before 2, so it is sorted and
    // not in order of entry, and 5 is missing because its btw_sel is false.
    std::vector<std::pair<QString, QString>> offered;
    for (const Choice& row : ui.control<ComboBox>("btw").rows())
        offered.emplace_back(row.text, row.value.text());
    EXPECT_EQ(offered, (std::vector<std::pair<QString, QString>>{{"21 %", "1"}, {"6 %", "2"}}));
    ui.type("6");
    EXPECT_EQ(chosenVat, "2");

    ui.type("<Tab>");
    // The list is searched by its own texts, but the closed box shows the kl_nam of the customer
    // whose number is the value: "t" finds TWEEDE, stores 000002 and shows PEETERS. Del falls back
    // to the first row, as this combo was not given allowEmpty. "z" stores 000009, and since no
    // customer has that number the box stays blank while the value is kept.
    for (const auto& [keys, chosen, shown] :
         {std::tuple{"t", "000002", "PEETERS"}, {"<Del>", "000001", "MAES"}, {"z", "000009", ""}}) {
        ui.type(keys);
        EXPECT_EQ(code, chosen) << keys;
        EXPECT_EQ(ui.text("klant"), shown) << keys;
    }
    ui.run([&] { ui.control("klant").setValue("000002"); });
    EXPECT_EQ(ui.text("klant"), "PEETERS") << "a value that the program gives shows its field too";
}

// Two combos with the same four towns, one read from the table and one given as fixed rows, get
// the same keys so that their ways of searching can be compared.
TEST_F(Choosing, TypeAheadOverAQueryLooksForCapitalsAndFixedRowsForAnyLetterCase)
{
    addCustomer("1", "ANTWERPEN");
    addCustomer("2", "BRUGGE");
    addCustomer("3", "BRUSSEL");
    addCustomer("4", "Brakel");
    QString fixed;
    show([&](KivForm& f) {
        const Choices towns{{"ANTWERPEN", "1"}, {"BRUGGE", "2"}, {"BRUSSEL", "3"}, {"Brakel", "4"}};
        return Column{f.combo(code, Choices::of(kl_nam, kl_cod)).named("query"), f.combo(fixed, towns).named("fixed")};
    });
    // Read from the table, a row stored in mixed case is not found by what is typed; fixed rows are, in any case.
    for (const auto& [keys, fromQuery, fromRows] :
         {std::tuple{"b", "4", "2"}, {"br", "2", "2"}, {"bra", "2", "4"}, {"BRUs", "3", "3"}, {"an", "1", "1"}}) {
        // Over the query the keys are turned into capitals and compared with the letters as
        // stored. "b" becomes B and finds Brakel, which the query lists before BRUGGE; "br"
        // becomes BR, which Brakel does not start with, so BRUGGE is found; "bra" finds nothing
        // and BRUGGE stays. The fixed rows are tried in the order given without regard to case, so
        // "b" stops at BRUGGE and "bra" does reach Brakel.
        ui.fill("query", keys);
        ui.fill("fixed", keys);
        EXPECT_EQ(code, fromQuery) << keys;
        EXPECT_EQ(fixed, fromRows) << keys;
    }
}

// With lower the typed keys are turned into small letters instead of capitals, while the rows are
// still compared as they are stored.
TEST_F(Choosing, TypeAheadOverAQueryLooksForSmallLettersInAListThatShowsThem)
{
    addCustomer("1", "ANTWERPEN");
    addCustomer("2", "aalst");
    addCustomer("3", "brugge");
    QString small;
    show([&](KivForm& f) {
        return Column{f.combo(code, Choices::of(kl_nam, kl_cod)).named("query"),
                      f.combo(small, Choices::of(kl_nam, kl_cod)).lower().named("small")};
    });
    // "an" becomes AN in the first combo and finds ANTWERPEN; in the second it stays small, fits
    // no row, and the n is dropped so that aalst remains. "BR" finds nothing in capitals, which
    // leaves the first combo at ANTWERPEN, but as "br" it finds brugge.
    for (const auto& [keys, inCapitals, inSmallLetters] :
         {std::tuple{"a", "1", "2"}, {"an", "1", "2"}, {"BR", "1", "3"}}) {
        ui.fill("query", keys);
        ui.fill("small", keys);
        EXPECT_EQ(code, inCapitals) << keys;
        EXPECT_EQ(small, inSmallLetters) << keys;
    }
}

// The combo keeps the rows it has read and compares the parameter given to dependingOn at each
// refresh. It reads again when that parameter differs, or when the value is not among the rows it
// holds.
TEST_F(Choosing, RowsAreReadAgainOnlyForANewParameterOrAnUnknownCode)
{
    addCustomer("1", "Maes", "'s Gravenwezel");
    addCustomer("2", "Claes", "Gent");
    QString town = "Gent";
    show([&](KivForm& f) {
        // The query is built by a function that refers to town, so each reading uses the town of
        // that moment. The apostrophe in 's Gravenwezel also checks that a value with a quote in
        // it survives the condition.
        const Choices customers = Choices::of(kl_nam, kl_cod, [&] { return db::Query(table).where(kl_wpl == town); });
        return Fields{{"Plaats", f.text(town)},
                      {"Klant", f.combo(code, customers.dependingOn([&] { return town; })).selectFirst()},
                      {"Woont in", f.make<DescriptionBox>(tag::code, kl_wpl, [this] { return code; }).named("oms")}};
    });
    // selectFirst has chosen customer 2, the only one in Gent, and the description shows that
    // customer's town in capitals.
    EXPECT_EQ(ui.text("klant") + ui.text("oms"), "ClaesGENT");
    const qint64 statements = ctx.db.statementCount();
    ui.form().refreshform();
    EXPECT_EQ(ctx.db.statementCount(), statements);

    // The new town makes the combo read its rows again. Customer 2 is not among them, so
    // selectFirst moves the value to customer 1.
    ui.fill("plaats", "'s Gravenwezel");
    EXPECT_EQ(code, "1");
    addCustomer("3", "Nieuw", "'s Gravenwezel");
    // The town is unchanged here, so only the unknown code 3 can cause the reading that finds the
    // new customer.
    code = "3";
    ui.form().refreshform();
    EXPECT_EQ(ui.text("klant"), "Nieuw");

    ctx.appl.debug = true;
    ui.fill("plaats", "Gent");
    EXPECT_EQ(ui.answer(), "Rowsource change + requery KLANT) :Gent") << "in debug mode the new rows are told";
}

// The description box does not notice that a row was changed in the table. As long as the code
// stays the same, it alternates between leaving its text alone and reading it again, which bounds
// how long an old text can remain.
TEST_F(Choosing, ADescriptionOfTheSameCodeIsReadAgainEverySecondRefresh)
{
    addCustomer("1", "Maes", "Gent");
    code = "1";
    show([this](KivForm& f) {
        return Column{f.make<DescriptionBox>(tag::code, kl_wpl, [this] { return code; }).named("oms")};
    });
    ASSERT_EQ(ui.text("oms"), "GENT");
    ctx.db.update(table, kl_cod == "1", {db::assign(kl_wpl, "Brugge")});
    // Two refreshes are needed, because a single one may be the one that leaves the text alone.
    ui.form().refreshform();
    ui.form().refreshform();
    EXPECT_EQ(ui.text("oms"), "BRUGGE") << "a refresh that finds the code unchanged has the next read it again";
    // Of two refreshes of the same code, one reads it and the other leaves what is shown.
    const qint64 statements = ctx.db.statementCount();
    for (int refresh = 0; refresh < 2; ++refresh) {
        ui.form().refreshform();
        EXPECT_EQ(ui.text("oms"), "BRUGGE");
    }
    // Whichever of the two refreshes does the reading, a pair of them costs one statement.
    EXPECT_EQ(ctx.db.statementCount(), statements + 1);
}

// The box describes a country, but the form only knows a customer number. posupdatetable puts a
// step in between: find the customer, then take the country code from that row.
TEST_F(Choosing, ADescriptionCanFirstFindTheRowThatGivesItsCode)
{
    ctx.db.remove(ldpx::table, db::Expr());
    ctx.db.insert(db::Row(ldpx::table).set(ldpx::ld_cod, "000020").set(ldpx::ld_oms, "BELGIE"));
    ctx.db.insert(db::Row(ldpx::table).set(ldpx::ld_cod, "000030").set(ldpx::ld_oms, "NEDERLAND"));
    ctx.db.insert(db::Row(table).set(kl_cod, "000120").set(kl_nam, "MAES").set(kl_lnd, "000030"));
    ctx.db.insert(db::Row(table).set(kl_cod, "000300").set(kl_nam, "CLAES").set(kl_lnd, "000020"));
    show([this](KivForm& f) {
        // The function that would give the code is left empty on purpose, since the code comes
        // from the customer row found through posupdatetable.
        DescriptionBox& country = f.make<DescriptionBox>(ldpx::tag::ldcod, ldpx::ld_oms, std::function<Value()>());
        country.posupdatetable(
            tag::code, [this] { return Value(code); }, [](const db::Row& customer) { return customer[kl_lnd]; });
        return Fields{{"Klant", f.text(code)}, {"Land", country.named("land")}};
    });
    // A customer number that a key begins with is enough to find the customer whose country is described.
    for (const auto& [typed, shown] :
         {std::pair{"00012", "NEDERLAND"}, {"0009", ""}, {"000300", "BELGIE"}, {"0001", "NEDERLAND"}}) {
        ui.fill("klant", typed);
        EXPECT_EQ(ui.text("land"), shown) << typed;
    }
}

// rowsource_set alone keeps rows that were already read; only after rowsource_clear does it go
// back to the table.
TEST_F(Choosing, RowsAreReadAnewAfterTheyAreClearedAndAreFoundByTheirText)
{
    addCustomer("1", "Maes");
    show([this](KivForm& f) { return Column{f.combo(code, Choices::of(kl_nam, kl_cod)).named("klant"), f.text({})}; });
    ComboBox& box = ui.control<ComboBox>("klant");
    addCustomer("2", "Claes");
    ui.run([&] { box.rowsource_set(); });
    EXPECT_EQ(box.rows().size(), 1U) << "nothing asks for the rows again";
    ui.run([&] {
        box.rowsource_clear();
        box.rowsource_set();
    });
    ASSERT_EQ(box.rows().size(), 2U);
    // The rows are sorted by name, so Claes is row 1 and Maes row 2, and 0 means not found. Letter
    // case is ignored in both kinds of search, but an exact one wants the whole text: "MAES" finds
    // Maes while "ma" finds nothing.
    for (const auto& [text, exact, shown, row] :
         {std::tuple{"cla", false, "Claes", 1}, {"MAES", true, "Maes", 2}, {"ma", true, "", 0}}) {
        EXPECT_EQ(box.searchlist(text, exact), shown) << text;
        EXPECT_EQ(box.searchlist2(text, exact), row) << text;
    }
}

// With allowInput a text that fits no row is accepted as the value, where an ordinary combo would
// drop the letters.
TEST_F(Choosing, FreeTextIsCompletedOrKept)
{
    show([this](KivForm& f) {
        return Fields{{"Merk", f.combo(code, Choices::texts({"Kabel", "Kast"})).allowInput()}, {"", f.text({})}};
    });
    // The search starts at the current row, so a row that still fits stays, and comes round to the rows before it.
    for (const auto& [keys, stored] : {std::pair{"kas", "Kast"},
                                       {"kas<Backspace>", "Kast"},
                                       {"k", "Kast"},
                                       {"kab", "Kabel"},
                                       {"kano", "Kano"},
                                       {"kan", "Kano"}}) {
        ui.fill("merk", keys);
        EXPECT_EQ(code, stored) << keys;
    }
}

// Unlike a combo, a tick or an option runs its change hook at the moment it is clicked or typed,
// without waiting for the control to be left.
TEST_F(Choosing, TicksAndOptionsActAtOnceAndARefusalPutsThemBack)
{
    bool ticked = false;
    int option = 1;
    show([&](KivForm& f) {
        return Column{f.check("Vink", ticked).onChange(note("vink")),
                      f.options(option, {"Een", "Twee", "Drie"}).named("keuze").onChange([&] { return option != 3; }),
                      f.text({}).named("extra").showOnlyIf([&] { return ticked; })};
    });
    ui.type(" ");
    EXPECT_TRUE(ui.isShown("extra"));
    // Enter moves from the tick to the options. The first Down chooses Twee, the second tries Drie
    // and is refused, so Twee is still shown.
    ui.type("<Enter><Down><Down>");
    EXPECT_EQ(ui.text("keuze"), "Twee");
    ui.type("1");
    ui.click("vink");
    EXPECT_EQ(option, 1);
    EXPECT_FALSE(ticked);
    // One note for the space that ticked the box and one for the click that cleared it.
    EXPECT_EQ(takeSteps(), "vink vink");
}

} // namespace
} // namespace orbelin::test
