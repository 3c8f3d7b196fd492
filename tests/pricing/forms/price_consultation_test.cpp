/*
 * Drives the price consultation with typed keys and clicks and checks the price, margin, tiers and
 * info text it shows for one customer on two articles. Rules are changed in the database or in the
 * customer's own price window, after which the consultation is brought back and read again.
 * Further tests cover that price window, the locking and copying of its rules and the
 * recalculation of fixed prices.
 */
#include "core/appl.h"
#include "core/sysvar.h"
#include "dataentry/forms/data_form.h"
#include "pricing/forms/customer_prices.h"
#include "pricing/forms/price_consultation.h"
#include "pricing/forms/register_forms.h"
#include "pricing/price_fixture.h"
#include "schema/tmpkor.h"
#include "schema/tmpkordt.h"
#include "support/forms/form_test.h"

namespace orbelin {
namespace {

using namespace f_arpx;

/// The consultation and the customer's own prices on the small catalogue of the price rules.
class PriceConsultation : public test::FormTest, public test::PriceData {
protected:
    // ctx belongs to the form test, the first base, so it exists by the time the catalogue writes
    // its rows through it.
    PriceConsultation() : PriceData(ctx)
    {
        ctx.sysvar.akgeg = true;
        registerPricingForms(ui.forms());
    }

    ConPrz& consultation() { return ui.form<ConPrz>(); }
    /// Opens the consultation for Maes on the article whose description begins with `description`.
    void consult(const QString& description)
    {
        // Enter settles the customer first, as the prices depend on him. Column 2 is then made
        // active so that the typed text searches the descriptions and moves the cursor.
        ui.open("conprz");
        ui.type(maes + "<Enter>");
        ui.run([&] { consultation().articles().activateColumn(2); });
        consultation().articles().setFocus();
        ui.type(description);
    }
    Decimal shown(const QString& path) { return ui.value(path).as<Decimal>(); }
};

TEST_F(PriceConsultation, EscOrEndInTheListCloses)
{
    ui.open("conprz");
    ui.type("<End>");
    EXPECT_EQ(ui.activeName(), "conprz") << "End in the customer field stays in the field";
    ui.type("<Esc>");
    EXPECT_EQ(ui.activeName(), "");
    ui.open("conprz");
    // With the focus in the list the same key closes the window.
    consultation().articles().setFocus();
    ui.type("<End>");
    EXPECT_EQ(ui.activeName(), "");
}

TEST_F(PriceConsultation, NetPriceMarginAndTiersFollowTheCursor)
{
    // One tier for category 2, that of Maes: 2 per cent off from 10 pieces, so 120 x 0.98 =
    // 117.60.
    change(groupRow(), {{f_grpx::gr_groep2, true}, {f_grpx::gr_arkor1, 2}, {f_grpx::gr_arhoev1, 10}});
    consult("KABEL N");
    EXPECT_EQ(consultation().caption(), "Consultatie prijzen <KABEL N>");
    EXPECT_EQ(consultation().articles().row()[ar_cod], "N100");
    // Method 2 starts from the purchase price: 80 net plus the category's markup of 50 per cent is
    // 120.
    EXPECT_EQ(shown("vkp"), 120);
    EXPECT_EQ(shown("marge"), 50);
    EXPECT_EQ(ui.text("info"), "");
    ui.click("hoeveelheidsprijzen");
    EXPECT_EQ(shown("stuks1"), 10);
    EXPECT_EQ(shown("prijs1"), 117.6_d);
    EXPECT_FALSE(ui.isShown("stuks2"));
    ui.screenshot("price-consultation");

    // Method 1: the gross mean less the category's discount of 30.
    consultation().articles().setFocus();
    ui.press("Up");
    EXPECT_EQ(consultation().articles().row()[ar_cod], "G100");
    EXPECT_EQ(shown("vkp"), 70);
}

TEST_F(PriceConsultation, EachOwnRuleDisplacesTheOneBefore)
{
    using namespace tmpkor;
    using namespace tmpkordt;
    const QDate today = firm.clock.today();
    // The period lasts one day and holds for category 2; 7 per cent off 120 gives 111.60.
    add({{tk_code, "000001"}, {tk_datvan, today}, {tk_dattot, today}, {tk_groep2, true}});
    add({{td_code, "000001"}, {td_grc, net.group}, {td_art, net.code}, {td_kor, 7}});
    consult("KABEL N");
    EXPECT_EQ(shown("vkp"), 111.6_d);
    EXPECT_EQ(ui.text("info"), "PROMOTIEPRIJS");

    // A range discount of Maes, typed in his own prices.
    ui.open("kltprz", {maes});
    ui.click("toevoegen");
    // No save button follows, so the closing Tab has to complete the row for the consultation to
    // find it.
    ui.type("KABELS<Tab>G100<Tab>N100<Tab>5<Tab>25<Tab>");
    EXPECT_EQ(ui.form<KltPrz>().ranges().row()[f_klprz::kp_kort], 5);
    // Coming back to the front is enough to price the article again, though the cursor has not
    // moved.
    ui.run([&] { ui.forms().activate(*ui.forms().find("conprz")); });
    EXPECT_EQ(shown("vkp"), 95);
    EXPECT_EQ(ui.text("info"), "SPECIALE VKP");

    // Then a fixed price, whose margin is stored over the net purchase price of 80.
    ui.run([&] { ui.forms().activate(*ui.forms().find("kltprz")); });
    ui.click("klanten_prijzen");
    ui.click("toevoegen");
    ui.type("KABELS<Tab>N100<Tab>92<Tab>");
    // Ranges (S) and fixed prices (K) share one table, so the key needs the code as well as the
    // customer.
    const db::Row fixed = ctx.db.first(db::Query(f_klprz::tag::klant, {"K", maes})).value();
    EXPECT_EQ(fixed[f_klprz::kp_prijs], 92);
    EXPECT_EQ(fixed[f_klprz::kp_marge], 15);
    ui.screenshot("customer-prices");
    ui.run([&] { ui.forms().activate(*ui.forms().find("conprz")); });
    EXPECT_EQ(shown("vkp"), 92);
    // The text is the same for a range and a fixed price; only the amount tells which rule was
    // used.
    EXPECT_EQ(ui.text("info"), "SPECIALE VKP");
}

TEST_F(PriceConsultation, TheArticleCardOpensOnTheArticleUnderTheCursor)
{
    consult("KABEL N");
    ui.click("artikelgegevens_oproepen");
    ASSERT_EQ(ui.activeName(), "artikels");
    EXPECT_EQ(ui.form<KivDataForm>().record()[ar_cod], "N100");
    EXPECT_EQ(ctx.appl.nextform, "ConPRZ");
    // Opening the card again must take the article now under the cursor, not the one it showed
    // before.
    ui.run([&] { ui.forms().activate(*ui.forms().find("conprz")); });
    consultation().articles().setFocus();
    ui.press("Up");
    ui.click("artikelgegevens_oproepen");
    EXPECT_EQ(ui.form<KivDataForm>().record()[ar_cod], "G100");
    ui.click("groepen");
    EXPECT_EQ(ui.activeName(), "groepen");
    EXPECT_EQ(ui.form<KivDataForm>().record()[f_grpx::gr_cod], "KAB");
}

TEST_F(PriceConsultation, WithoutThePurchaseRightThereIsNoMargin)
{
    // Switched off before the window opens. The controls are then absent, not merely hidden, and
    // the computed figures carry no purchase price either.
    ctx.sysvar.akgeg = false;
    consult("KABEL N");
    EXPECT_EQ(ui.forms().find("conprz")->findControl("marge"), nullptr);
    EXPECT_EQ(ui.forms().find("conprz")->findControl("aankoop"), nullptr);
    EXPECT_FALSE(consultation().shown().purchase.has_value());
}

TEST_F(PriceConsultation, TheCustomersPricesShowHisOwnRulesAlone)
{
    addRange("N", "N100", 5, 25);
    addFixedPrice(net, 96);
    // These rules name the same group as those of Maes, so only the customer can keep them out of
    // his lists.
    add({{f_klprz::kp_code, "S"}, {f_klprz::kp_klt, "000002"}, {f_klprz::kp_vangrc, net.group}, {f_klprz::kp_kort, 9}});
    add({{f_klprz::kp_code, "K"},
         {f_klprz::kp_klt, "000002"},
         {f_klprz::kp_vangrc, net.group},
         {f_klprz::kp_vanart, net.code},
         {f_klprz::kp_prijs, 50}});
    ui.open("kltprz", {maes});
    // Joins code and customer per row, so S000001 tells both the kind of rule and whose it is.
    const auto customers = [](KivBrowse& grid) {
        QStringList shown;
        for (const GridRows::Shown& rule : grid.rows().page())
            shown << (*rule.row)[f_klprz::kp_code] + (*rule.row)[f_klprz::kp_klt];
        return shown;
    };
    EXPECT_EQ(customers(ui.form<KltPrz>().ranges()), QStringList{"S" + maes});
    EXPECT_EQ(customers(ui.form<KltPrz>().prices()), QStringList{"K" + maes});
}

TEST_F(PriceConsultation, DeletingALockedRuleSaysSo)
{
    const db::Row rule = addRange("N", "N100", 5, 25);
    test::TestUser bob(firm);
    // Another user holds the rule, in a variable that outlasts the attempt to delete it.
    const db::EditLock lock = bob.ctx.db.tryLock(rule);
    ASSERT_TRUE(lock);
    ui.open("kltprz", {maes});
    ui.click("schrappen");
    EXPECT_EQ(ui.answer("Ja"), "Wenst u zeker deze lijn te schrappen ?");
    EXPECT_EQ(ui.answer(), "Record wordt gewijzigd door een andere gebruiker !");
    EXPECT_TRUE(ctx.db.find(f_klprz::table, rule.id()).has_value());
}

TEST_F(PriceConsultation, RulesAreCopiedOnlyToACustomerWithoutRulesAndFixedPricesFollowTheirMargin)
{
    add({{klpx::kl_cod, "000002"}, {klpx::kl_nam, "Bouw Peeters"}});
    addRange("N", "N100", 5, 25);
    db::Row fixed = addFixedPrice(net, 96);
    // The row is changed through a copy, so the local one still lacks the margin and has to be
    // read again before the next change.
    change(fixed, {{f_klprz::kp_marge, 20}});

    // The argument is the customer who receives the rules; kl_cod is the one they are taken from.
    ui.openModal("copyklpr", {"000002"});
    ui.fill("kl_cod", maes);
    ui.click("ok");
    EXPECT_EQ(ctx.db.count(db::Query(f_klprz::tag::klt, {"000002"})), 2);
    ui.openModal("copyklpr", {"000002"});
    ui.fill("kl_cod", maes);
    ui.click("ok");
    EXPECT_EQ(ui.answer(), "Deze klant heeft reeds speciale prijzen");
    ui.click("cancel");
    // The refused copy added nothing: 2 rules, not 4.
    EXPECT_EQ(ctx.db.count(db::Query(f_klprz::tag::klt, {"000002"})), 2);

    // The net purchase price of 80 plus the margin of 20.
    change(reread(fixed), {{f_klprz::kp_prijs, 1}});
    // The price was 96 from the start, so it was first set to 1 to prove that this run computes
    // it: 80 x 1.20 = 96.
    ui.open("updspec");
    ui.click("ok");
    EXPECT_EQ(reread(fixed)[f_klprz::kp_prijs], 96);
}

} // namespace
} // namespace orbelin
