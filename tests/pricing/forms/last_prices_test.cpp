/*
 * Tests the forms that list, delete and raise the last prices per customer. Each form is opened
 * with the customer code, and the records of that customer are the ones it shows or changes; a
 * record of customer 000002 is there to prove it. A form is released before the next is opened on
 * changed data or settings.
 */
#include "article_form_fixture.h"

#include "pricing/forms/last_prices.h"
#include "schema/f_oprpx.h"
#include "schema/klpx.h"
#include "ui/grid/grid.h"

namespace orbelin::test {
namespace {

using namespace f_oprpx;

/// Customer 000001 has a price of 10 for the cable, a discount alone for a second article and a quote for a third.
class LastPricesForm : public ArticleFormTest {
protected:
    LastPricesForm()
    {
        // The update form changes nothing while this setting is off, so it is on by default here.
        ctx.ms.ms_zelfdeprijs = true;
        ctx.ms.ms_prtdec = 2;
        add({{klpx::kl_cod, "000001"}, {klpx::kl_nam, "Elektro Maes"}});
        add({{f_arpx::ar_grc, "KAB"}, {f_arpx::ar_cod, "XVB3G15"}, {f_arpx::ar_omn, "XVB 3G1,5"}});
        add({{f_arpx::ar_grc, "KAB"}, {f_arpx::ar_cod, "YMVK"}, {f_arpx::ar_omn, "YMVK 5G6"}});
        add({{op_klt, "000001"}, {op_grc, "KAB"}, {op_art, "VOB3G25"}, {op_prijs, 10}, {op_aant, 25}});
        // This record and the next have no op_prijs, so a price increase must pass them by.
        add({{op_klt, "000001"}, {op_grc, "KAB"}, {op_art, "XVB3G15"}, {op_kort, 12}});
        add({{op_klt, "000001"}, {op_grc, "KAB"}, {op_art, "YMVK"}, {op_prijs_offerte, 7.5_d}});
        add({{op_klt, "000002"}, {op_grc, "KAB"}, {op_art, "VOB3G25"}, {op_prijs, 30}});
    }

    // The row is taken by value: the change goes to the database, not to the caller's copy.
    void change(db::Row row, Values values)
    {
        for (const auto& [field, value] : values)
            row.setValue(field, value);
        ctx.db.save(row);
    }
    // Always reads the record of customer 000001 in group KAB, which must exist.
    Decimal price(const QString& article)
    {
        return ctx.db.find(tag::code, {"000001", "KAB", article}).value()[op_prijs];
    }
};

TEST_F(LastPricesForm, TheRecordsOfOneCustomerAreShownAndDeleted)
{
    ui.openModal("KlPrz", {"000001"});
    auto& records = ui.control<KivBrowse>("records");
    EXPECT_EQ(records.texts(1), QStringList({"VOB3G25", "XVB3G15", "YMVK"}));
    EXPECT_EQ(records.texts(2), QStringList({"VOB 3G2,5", "XVB 3G1,5", "YMVK 5G6"}));
    EXPECT_EQ(ui.text("op_prijs").trimmed(), "10.000");
    ui.screenshot("last-prices");

    // The last record is chosen on purpose: after deleting YMVK the list has no next row and must
    // step back to XVB3G15.
    ui.run([&] { records.goBottom(); });
    ui.click("schrappen");
    EXPECT_EQ(ui.answer("Ja"), "Wilt u zeker dit record schrappen");
    EXPECT_FALSE(ctx.db.exists(tag::code, {"000001", "KAB", "YMVK"}));
    EXPECT_EQ(records.texts(1), QStringList({"VOB3G25", "XVB3G15"}));
    EXPECT_EQ(records.row()[op_art], "XVB3G15") << "the list stands on the new last record";

    ui.run([&] { records.goTop(); });
    ui.click("schrappen");
    ui.answer("Nee");
    // Answering no deletes nothing. The 3 are two records of customer 000001 and one of 000002.
    EXPECT_EQ(ctx.db.count(db::Query(table)), 3);
    ui.run([&] { ui.form().release(); });

    // The older form shows the three last prices side by side.
    change(ctx.db.find(tag::code, {"000001", "KAB", "VOB3G25"}).value(), {{op_prijs2, 9}, {op_prijs3, 8}});
    ui.openModal("klprz_old", {"000001"});
    EXPECT_EQ(ui.control<KivBrowse>("records").texts(1), QStringList({"VOB3G25", "XVB3G15"}));
    EXPECT_EQ(ui.text("op_prijs3").trimmed(), "8.000");
    ui.screenshot("last-prices-three-deep");
}

TEST_F(LastPricesForm, PricesAreRaisedAndASettingThatIsOffIsNamed)
{
    ui.open("UpdKlPrz", {"000001"});
    // The name was stored as "Elektro Maes"; the form shows it in capitals.
    EXPECT_EQ(ui.text("kl_nam"), "ELEKTRO MAES");
    ui.fill("bedrag", "0,50");
    ui.fill("percent", "10");
    ui.screenshot("price-record-update");
    ui.click("ok");
    EXPECT_EQ(ui.notice(), "Verwerking voltooid !");
    // With both boxes filled in, the amount decides: 10 + 0.50 = 10.5, whereas the percentage
    // would have given 11.
    EXPECT_EQ(price("VOB3G25"), 10.5_d);
    EXPECT_EQ(price("XVB3G15"), 0) << "a discount alone gets no price";
    EXPECT_EQ(price("YMVK"), 0);
    // The other customer's price for the same article stays as it was.
    EXPECT_EQ(ctx.db.find(tag::code, {"000002", "KAB", "VOB3G25"}).value()[op_prijs], 30);

    // The setting goes off before the form is opened again, so the second run starts without it.
    ctx.ms.ms_zelfdeprijs = false;
    ui.run([&] { ui.form().release(); });
    ui.open("UpdKlPrz", {"000001"});
    ui.fill("bedrag", "1");
    ui.click("ok");
    EXPECT_EQ(
        ui.answer(),
        "Het bijhouden van klantprijzen staat uit (\"Prijs van laatste verkoop voorstellen\" in de basisparameters): "
        "er is niets gewijzigd.");
    // An increase by 1 would have made this 11.5. The message must go with an unchanged price and
    // without the notice that the work is done.
    EXPECT_EQ(price("VOB3G25"), 10.5_d);
    EXPECT_NE(ui.notice(), "Verwerking voltooid !");
}

} // namespace
} // namespace orbelin::test
