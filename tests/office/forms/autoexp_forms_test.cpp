/*
 * Edits the automation variables and the Word report definitions of a print form and compares what
 * the dialogs show with what the tables hold. Variables belong to a form name and a list number,
 * and OK writes one list as a whole, so the fixture fills two lists to show that the other is
 * spared. Lines added or removed live in the dialog until then, which the tests prove by leaving
 * through Cancel or Escape and reading the table again.
 */
#include "office/autoexp.h"
#include "office/forms/register_forms.h"
#include "platform/db/database.h"
#include "schema/autodocs.h"
#include "schema/autoexp.h"
#include "support/forms/form_test.h"
#include "ui/list_box.h"

namespace orbelin::test {
namespace {

using office::AutoVariable;

class AutoExpFormsTest : public FormTest {
protected:
    AutoExpFormsTest()
    {
        registerOfficeForms(ui.forms());
        office::saveAutoVariables(ctx, "prtfact", 1, {{"KLANT", "f_hfpx.hf_klt", "C", 6, 0}});
        office::saveAutoVariables(ctx, "prtfact", 2,
                                  {{"TOTAAL", "f_hfpx.hf_tot", "N", 12, 2}, {"DATUM", "f_hfpx.hf_dat", "D", 8, 0}});
    }

    QStringList stored(int list)
    {
        // One variable becomes one line, such as "TOTAAL=f_hfpx.hf_tot N12.2": name, expression,
        // type, length and decimals.
        QStringList lines;
        for (const AutoVariable& v : office::autoVariables(ctx, "prtfact", list))
            lines << QString("%1=%2 %3%4.%5").arg(v.name, v.expression, v.type).arg(v.length).arg(v.decimals);
        return lines;
    }

    QStringList listed(const QString& list) const
    {
        QStringList names;
        for (const Choice& row : ui.control<KivList>(list).rows())
            names << row.text;
        return names;
    }
};

TEST_F(AutoExpFormsTest, TheVariablesOfOneListAreSavedWholeAndTheOtherListIsLeftAlone)
{
    ui.openModal("kivautoexp", {"prtfact", 2});
    EXPECT_EQ(ui.form().caption(), "Automation variables");
    EXPECT_EQ(listed("variabelen"), (QStringList{"TOTAAL", "DATUM"}));
    EXPECT_EQ(ui.text("variabele"), "TOTAAL");
    // A removed line and a cancel leave the table as it was.
    ui.press("Ctrl+Delete");
    EXPECT_EQ(listed("variabelen"), QStringList{"DATUM"});
    ui.click("cancel");
    EXPECT_EQ(stored(2), (QStringList{"TOTAAL=f_hfpx.hf_tot N12.2", "DATUM=f_hfpx.hf_dat D8.0"}));

    ui.openModal("kivautoexp", {"prtfact", 2});
    // The key adds an empty line at the end and puts the cursor in its name, so typing can start
    // at once.
    ui.press("Ctrl+PgUp");
    EXPECT_EQ(ui.focused(), "variabele");
    ui.type("netto<Tab>");
    // 120 characters are typed and 100 come back from the table, so a longer expression is cut off
    // there.
    ui.fill("expressie", QString(120, 'x'));
    ui.fill("lengte", "12");
    ui.fill("dec", "2");
    // This second new line is left empty on purpose; it is saved all the same, as "= C0.0", with
    // type C and length 0.
    ui.press("Ctrl+PgUp");
    ui.screenshot("kivautoexp");
    ui.click("ok");
    EXPECT_EQ(stored(2), (QStringList{"TOTAAL=f_hfpx.hf_tot N12.2", "DATUM=f_hfpx.hf_dat D8.0",
                                      "NETTO=" + QString(100, 'x') + " C12.2", "= C0.0"}));
    EXPECT_EQ(stored(1), QStringList{"KLANT=f_hfpx.hf_klt C6.0"});
}

TEST_F(AutoExpFormsTest, WhatIsBeingTypedStaysWithItsLineWhenLinesAreAddedOrRemoved)
{
    ui.openModal("kivautoexp", {"prtfact", 2});
    ui.press("Ctrl+PgUp");
    ui.type("netto<Tab>f_hfpx.hf_net");
    ui.press("Ctrl+PgUp");
    // The name is typed without leaving the box. Clicking "nieuw" must first hand it to its own
    // line, or it would be lost or land in the new one.
    ui.type("bruto");
    ui.click("nieuw");
    ui.type("weg");
    // The line being typed is removed together with its text; "weg" must not slip into BRUTO,
    // which becomes the current line's neighbour.
    ui.press("Ctrl+Delete");
    ui.click("ok");
    EXPECT_EQ(stored(2), (QStringList{"TOTAAL=f_hfpx.hf_tot N12.2", "DATUM=f_hfpx.hf_dat D8.0",
                                      "NETTO=f_hfpx.hf_net C0.0", "BRUTO= C0.0"}));
}

TEST_F(AutoExpFormsTest, TheDocumentListShowsTheDefinitionsOfTheListAndKeepsItsLinesToItself)
{
    // Code A belongs to list 1 and must not show up when list 2 is opened.
    for (const auto& [code, list] : {std::pair{"A", 1}, std::pair{"B", 2}, std::pair{"C", 2}})
        ctx.db.insert(db::Row(autodocs::table)
                          .set(autodocs::ad_code, code)
                          .set(autodocs::ad_form, "prtfact")
                          .set(autodocs::ad_listnr, list)
                          .set(autodocs::ad_file, QString("lijst_") + code));
    ui.openModal("kivautodocs", {"prtfact", 2});
    EXPECT_EQ(ui.form().caption(), "Definitie Word rapporten");
    EXPECT_EQ(listed("documenten"), (QStringList{"lijst_B", "lijst_C"}));
    // The first line is current, so lijst_B is taken away.
    ui.click("schrap");
    EXPECT_EQ(listed("documenten"), QStringList{"lijst_C"});
    ui.click("nieuw");
    ASSERT_EQ(ui.activeName(), "kivaskfile");
    ui.fill("ad_code", "LIJST_D");
    ui.fill("ad_file", "lijst_d");
    ui.click("ok");
    EXPECT_EQ(listed("documenten"), (QStringList{"lijst_C", "lijst_d"}));
    ui.press("Escape");
    // The three rows from the start are still there: neither the removed nor the added line
    // reached the table.
    EXPECT_EQ(ctx.db.count(db::Query(autodocs::table)), 3);

    // No definition was made for this form name, so the list opens empty without a complaint.
    ui.openModal("kivautodocs", {"prtorder", 1});
    EXPECT_TRUE(listed("documenten").isEmpty());
    ui.press("Escape");
}

} // namespace
} // namespace orbelin::test
