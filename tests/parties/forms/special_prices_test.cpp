/*
 * Tests the tab of special prices on the customer form: typing lines, saving them beside changes
 * that other users made meanwhile, and dropping a last line that was emptied. Each test opens the
 * form variant registered by the fixture, calls edit() and works on the lines through the
 * controls. PgDown saves, and stored() reads the database, so it shows what was typed only after
 * that key.
 */
#include "core/numbering.h"
#include "dataentry/forms/data_detail.h"
#include "parties/forms/customer_form.h"
#include "parties/forms/register_party_forms.h"
#include "platform/db/database.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/f_oprpx.h"
#include "schema/klpx.h"
#include "support/forms/form_test.h"
#include "ui/pages.h"

namespace orbelin::test {
namespace {

using namespace f_oprpx;

/// The customer master with the tab of special prices, which `klanten` leaves out.
class WithSpecialPrices : public KivKlanten {
public:
    explicit WithSpecialPrices(Context& ctx) : KivKlanten(ctx, {.show_tab_speciale_prijzen = true}) { build(); }
};

/// Customer 000001 has a special price of 10 for one cable and, last in his list, a quote alone for another.
class SpecialPrices : public FormTest {
protected:
    SpecialPrices()
    {
        ctx.appl.bevcre = false;
        ctx.db.remove(klpx::table, db::Expr());
        ResetNummer(ctx, "KLT");
        registerPartyForms(ui.forms());
        ui.forms().add<WithSpecialPrices>("klanten_speciaal");
        ctx.db.insert(
            db::Row(klpx::table).set(klpx::kl_cod, "000001").set(klpx::kl_nam, "MAES").set(klpx::kl_opv, "MAES"));
        ctx.db.insert(db::Row(f_grpx::table).set(f_grpx::gr_cod, "KAB").set(f_grpx::gr_oms, "KABELS"));
        for (const QString article : {"VOB3G25", "XVB3G15", "YMVK"})
            ctx.db.insert(db::Row(f_arpx::table)
                              .set(f_arpx::ar_grc, "KAB")
                              .set(f_arpx::ar_cod, article)
                              .set(f_arpx::ar_omn, article + " kabel"));
        // XVB3G15 has no row yet, so the tests can add it. YMVK gets a quote but no op_prijs.
        ctx.db.insert(row("VOB3G25").set(op_prijs, 10).set(op_dat, QDate(2026, 1, 5)));
        ctx.db.insert(row("YMVK").set(op_prijs_offerte, 5).set(op_dat_offerte, QDate(2026, 2, 1)));
    }

    static db::Row row(const QString& article)
    {
        return db::Row(table).set(op_klt, "000001").set(op_grc, "KAB").set(op_art, article);
    }
    // The key is customer, group and article, in that order, the same three that row() sets. The
    // result is empty when there is no such row.
    std::optional<db::Row> stored(const QString& article) { return ctx.db.find(tag::code, {"000001", "KAB", article}); }
    KivDataDetail& lines() { return ui.control<KivDataDetail>("SPECIAAL.DATADETAIL"); }
    void edit()
    {
        ui.run([&] { ui.form<KivKlanten>().nvEdit(); });
        ui.click("SPECIAAL");
    }
    void newLine()
    {
        ui.run([&] { ui.form<KivKlanten>().PageControl->run(LineCommand::New); });
    }
    void goToLast()
    {
        ui.run([&] { lines().engine().goTo(lines().engine().count() - 1); });
    }
};

TEST_F(SpecialPrices, APriceOrADiscountIsTypedOncePerArticle)
{
    ui.open("klanten_speciaal");
    EXPECT_EQ(ui.control<PageFrame>("PAGES").pages().at(9)->shownText(), "Speciale prijzen");
    edit();
    EXPECT_EQ(lines().grid().texts(1), QStringList({"VOB3G25", "YMVK"}));
    EXPECT_EQ(lines().grid().texts(2), QStringList({"VOB3G25 kabel", "YMVK kabel"}));

    newLine();
    EXPECT_EQ(ui.text("op_dat"), "15.06.26");
    // The group is typed by its description; stored() later finds the row under the code KAB.
    ui.fill("op_grc", "KABELS");
    ui.fill("op_art", "xvb3g15");
    EXPECT_EQ(ui.text("op_art"), "XVB3G15");
    EXPECT_FALSE(ui.isEditable("op_grc")) << "the group goes with the article";
    ui.fill("op_prijs", "7,5");
    EXPECT_FALSE(ui.isEditable("op_kort")) << "a price leaves no room for a discount";
    // Zero counts as no price and opens the discount again. The price is then typed once more,
    // because the save below must store 7.5.
    ui.fill("op_prijs", "0");
    EXPECT_TRUE(ui.isEditable("op_kort"));
    ui.fill("op_prijs", "7,5");

    newLine();
    ui.fill("op_grc", "KABELS");
    ui.fill("op_art", "VOB3G25");
    EXPECT_EQ(ui.answer(), "Artikel komt reeds voor");
    // Clearing the rejected article leaves a line with a group but no article. The save skips it,
    // so the count at the end is 3: VOB3G25, XVB3G15 and YMVK.
    ui.fill("op_art", "");
    ui.screenshot("special-prices");

    // Meanwhile a colleague's invoice records a sale in the row of the special price.
    TestUser bob(firm);
    // This form still holds the row as it was read before the sale. A save that wrote the whole
    // row back would undo op_aant = 40.
    bob.ctx.db.update(table, op_art == "VOB3G25",
                      {db::assign(op_prijsvv, 11), db::assign(op_aant, 40), db::assign(op_datvk, QDate(2026, 6, 14))});
    // Another makes the row of the article just added, with the price at which he sold it.
    bob.ctx.db.insert(
        row("XVB3G15").set(op_prijs, 9).set(op_prijsvv, 9).set(op_aant, 12).set(op_datvk, QDate(2026, 6, 15)));
    ui.type("<PgDown>");
    ASSERT_EQ(ui.form().status(), FormStatus::Browse);

    const db::Row special = stored("VOB3G25").value();
    EXPECT_EQ(special[op_prijs], 10);
    EXPECT_EQ(special[op_aant], 40) << "the sale recorded meanwhile stays";
    EXPECT_EQ(special[op_datvk], QDate(2026, 6, 14));
    const db::Row added = stored("XVB3G15").value();
    EXPECT_EQ(added[op_prijs], 7.5_d) << "the special price typed here";
    EXPECT_EQ(added[op_dat], QDate(2026, 6, 15));
    EXPECT_EQ(added[op_aant], 12) << "joins the sale recorded meanwhile";
    EXPECT_EQ(added[op_prijsvv], 9);
    EXPECT_EQ(stored("YMVK").value()[op_prijs_offerte], 5) << "an untouched quote at the end of the list stays";
    EXPECT_EQ(ctx.db.count(db::Query(table)), 3) << "the new line left blank is not stored";
}

TEST_F(SpecialPrices, TheLastRowIsDroppedOnlyWhenItWasEmptiedInThisEdit)
{
    ui.open("klanten_speciaal");
    edit();
    // edit() leaves the first line, VOB3G25, current, so this changes its price from 10 to 11.
    ui.fill("op_prijs", "11");
    ui.type("<PgDown>");
    EXPECT_EQ(stored("VOB3G25").value()[op_prijs], 11);
    ASSERT_TRUE(stored("YMVK").has_value()) << "the quote alone at the end was not touched in this edit";

    edit();
    goToLast();
    // A remark makes the last line touched but not empty, so it must survive the save.
    ui.fill("op_com", "afspraak");
    ui.type("<PgDown>");
    EXPECT_EQ(stored("YMVK").value()[op_com], "afspraak");

    edit();
    goToLast();
    // Nothing here has cleared the quote of 5, yet the row goes: once the line is touched, a quote
    // alone does not keep it.
    ui.fill("op_com", "");
    ui.type("<PgDown>");
    EXPECT_FALSE(stored("YMVK").has_value()) << "emptied here, so it goes";
    EXPECT_TRUE(stored("VOB3G25").has_value());

    // A row in the middle of the list stays, even when it is emptied.
    edit();
    ui.run([&] { lines().engine().goTo(0); });
    ui.fill("op_prijs", "0");
    // YMVK is gone by now, so VOB3G25 is the only line. The new line after it keeps it from being
    // the last one, which would be dropped when emptied.
    newLine();
    ui.fill("op_grc", "KABELS");
    ui.fill("op_art", "XVB3G15");
    ui.fill("op_kort", "12");
    ui.type("<PgDown>");
    EXPECT_EQ(stored("VOB3G25").value()[op_prijs], 0);
    EXPECT_EQ(stored("XVB3G15").value()[op_kort], 12);
}

} // namespace
} // namespace orbelin::test
