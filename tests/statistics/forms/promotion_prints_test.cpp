#include "core/sysvar.h"
#include "platform/db/database.h"
#include "printing/forms/print_dialog.h"
#include "schema/agpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_grpx.h"
#include "schema/klpx.h"
#include "schema/promo.h"
#include "schema/promstat.h"
#include "schema/tmpkor.h"
#include "schema/tmpkordt.h"
#include "statistics/forms/promotion_prints.h"
#include "statistics/forms/register_forms.h"
#include "support/forms/form_test.h"

#include <QFile>
#include <QTemporaryDir>

namespace orbelin::test {
namespace {

class PromotionPrints : public FormTest {
protected:
    PromotionPrints()
    {
        registerStatisticsForms(ui.forms());
        ctx.db.insert(db::Row(agpx::table).set(agpx::ag_cod, "AG1").set(agpx::ag_naam, "Jan"));
        ctx.db.insert(
            db::Row(klpx::table).set(klpx::kl_cod, "000001").set(klpx::kl_nam, "Bakker").set(klpx::kl_agt, "AG1"));
        ctx.db.insert(
            db::Row(f_grpx::table).set(f_grpx::gr_cod, "KAB").set(f_grpx::gr_oms, "Kabels").set(f_grpx::gr_punten, 3));
        ctx.db.insert(db::Row(tmpkor::table).set(tmpkor::tk_code, "LENTE").set(tmpkor::tk_oms, "Lentepromo"));
        ctx.db.insert(db::Row(tmpkordt::table)
                          .set(tmpkordt::td_code, "LENTE")
                          .set(tmpkordt::td_grc, "KAB")
                          .set(tmpkordt::td_art, "G100"));
        sold("F", "1", 4);
        sold("K", "2", 1);
    }

    void sold(const QString& kind, const QString& number, const Decimal& quantity)
    {
        const QDate today = ctx.clock.today();
        ctx.db.insert(db::Row(f_fhhpx::table)
                          .set(f_fhhpx::fhh_doc, kind)
                          .set(f_fhhpx::fhh_nr, number)
                          .set(f_fhhpx::fhh_klt, "000001")
                          .set(f_fhhpx::fhh_naam, "Bakker")
                          .set(f_fhhpx::fhh_dat, today));
        ctx.db.insert(db::Row(f_fhpx::table)
                          .set(f_fhpx::fh_dok, kind)
                          .set(f_fhpx::fh_nrf, number)
                          .set(f_fhpx::fh_klt, "000001")
                          .set(f_fhpx::fh_dat, today)
                          .set(f_fhpx::fh_gro, "KAB")
                          .set(f_fhpx::fh_art, "G100")
                          .set(f_fhpx::fh_oms, "Kabel G100")
                          .set(f_fhpx::fh_aan, quantity)
                          .set(f_fhpx::fh_ehc, "M")
                          .set(f_fhpx::fh_bedbf, 12.5_d)
                          .set(f_fhpx::fh_promotie, true));
    }

    /// Runs the open dialog into an HTML file, as the user's "Ok" does, and gives the page's text, or what the user
    /// was told.
    QString printed(const QString& name)
    {
        auto& dialog = ui.form<PrintDialog>();
        dialog.chooseOutput(3);
        dialog.settings().sel_outputtype = "HTML";
        dialog.settings().sel_outputdestination = "B";
        dialog.settings().sel_outputfile = folder.filePath(name);
        dialog.settings().keepOutputFile = true;
        ui.click("Command1");
        const QString told = ui.answer();
        QFile page(folder.filePath(name + ".html"));
        return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : told;
    }

    QTemporaryDir folder;
};

TEST_F(PromotionPrints, PromotionLinesGetTheirCodeAndPrintWithOrWithoutDetail)
{
    ui.open("prtprom");
    auto& dialog = ui.form<KivPrtProm>();
    EXPECT_EQ(dialog.caption(), "Afdrukken");
    EXPECT_EQ(dialog.sel_vandat, QDate(2026, 5, 16));
    EXPECT_EQ(dialog.sel_totdat, QDate(2026, 6, 15));
    ui.fill("sel_promo", "lente");
    EXPECT_EQ(dialog.sel_promo, "LENTE");
    const QString summed = printed("summed");
    EXPECT_TRUE(summed.contains("Promotie LENTE  Lentepromo")) << summed.left(400).toStdString();
    EXPECT_TRUE(summed.contains("Agent AG1  Jan"));
    EXPECT_TRUE(summed.contains(">37,50<")) << "the credit note lowers the total";
    EXPECT_FALSE(summed.contains("Bakker")) << "no customers without detail";
    EXPECT_EQ(ui.activeName(), "") << "the dialog closes after its run";
    EXPECT_EQ(ctx.db.lookup(f_fhpx::tag::code, {"K", "2"}, f_fhpx::fh_promo), "LENTE") << "the code was given";

    ui.open("prtprom");
    ui.form<KivPrtProm>().sel_detail = true;
    const QString detailed = printed("detailed");
    EXPECT_TRUE(detailed.contains("Bakker"));
    EXPECT_TRUE(detailed.contains(">-12,50<"));

    ui.open("prtprom");
    ui.form<KivPrtProm>().sel_vandat = QDate(2026, 6, 16);
    EXPECT_EQ(printed("none"), "Niets af te drukken");
}

TEST_F(PromotionPrints, GroupPromotionsKeepThePurchaseBracket)
{
    ui.open("prtgrpro");
    auto& dialog = ui.form<KivPrtGrPro>();
    EXPECT_EQ(dialog.caption(), "Afdrukken groepspromoties");
    EXPECT_EQ(dialog.sel_vandat, ctx.clock.today());
    ui.fill("akschijf", "250");
    const QString page = printed("groups");
    EXPECT_TRUE(page.contains("Klant 000001  Bakker"));
    EXPECT_TRUE(page.contains(">37,50<")) << "the credit note lowers the amount";
    KivSysvar stored;
    stored.load(ctx);
    EXPECT_EQ(stored.akschijf, 250);
}

TEST_F(PromotionPrints, ADoubleClickInADateOpensTheCalendarOnThatDate)
{
    ui.open("prtgrpro");
    ui.doubleClick("sel_vandat");
    ASSERT_EQ(ui.activeName(), "kivcalendar");
    QDate shown;
    for (const auto& control : ui.form().controls())
        if (control->value().type() == ValueType::Date)
            shown = control->value().date();
    EXPECT_EQ(shown, ctx.clock.today());
    ui.press("Enter");
    EXPECT_EQ(ui.form<KivPrtGrPro>().sel_vandat, ctx.clock.today());
}

TEST_F(PromotionPrints, PointsOfEveryCustomerAndPromotion)
{
    ctx.db.insert(db::Row(promo::table).set(promo::pr_code, "P1").set(promo::pr_oms, "Voorjaar"));
    ctx.db.insert(db::Row(promstat::table)
                      .set(promstat::pt_code, "P1")
                      .set(promstat::pt_klant, "000001")
                      .set(promstat::pt_order, "00000042")
                      .set(promstat::pt_punten, 12));
    ui.open("prtstpro");
    const QString page = printed("points");
    EXPECT_TRUE(page.contains("Klant 000001  Bakker")) << page.left(400).toStdString();
    EXPECT_TRUE(page.contains("Promotie P1  Voorjaar"));
    EXPECT_TRUE(page.contains("00000042"));
}

} // namespace
} // namespace orbelin::test
