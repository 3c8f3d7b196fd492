/*
 * Runs the forms that maintain code tables and change purchase prices in bulk, and checks the rows
 * they leave in the database. New prices are first staged beside the current ones on a supplier's
 * offer; a separate run then moves them into place and recomputes the article from the mean of its
 * offers. A new copper rate changes offers and articles directly. The last test covers the dialog
 * that assigns an article to a supplier's line and answers with a text.
 */
#include "article_form_fixture.h"

#include "core/sysvar.h"
#include "schema/prog_tarieven.h"
#include "schema/recupel.h"
#include "ui/grid/grid.h"
#include "ui/lookup/lookup_contract.h"

#include <QProgressBar>

#include "ui/grid/grid_view.h"

namespace orbelin {
namespace {

using namespace f_larpx;

class PriceRuns : public test::ArticleFormTest {
protected:
    // Reads the offer afresh on each call, so a test sees what a run has just written; a missing
    // row fails at value().
    db::Row offer(const QString& detail) { return ctx.db.find(tag::larcod, {"KAB", "VOB3G25", detail}).value(); }
};

TEST_F(PriceRuns, CodeTablesAreKeptInTheirForms)
{
    // With the counter reset, F5 and Enter on the empty code draw 000001.
    ResetNummer(ctx, "PGT");
    ui.open("prog_tarieven");
    ui.type("<F5><Enter>");
    EXPECT_EQ(ui.text("pt_code"), "000001");
    ui.fill("pt_oms", "Standaard");
    ui.fill("pt_tarief", "12,5");
    ui.type("<PgDown>");
    EXPECT_EQ(ctx.db.find(prog_tarieven::tag::code, {"000001"}).value()[prog_tarieven::pt_tarief], 12.5_d);
    ui.run([&] { ui.form().nvExit(); });

    ui.open("recupel");
    // Here the code is typed instead of drawn, and it is stored in capitals.
    ui.type("<F5>bebat<Enter>");
    ui.fill("re_oms", "batterijen");
    ui.fill("re_tarief", "0,15");
    ui.screenshot("levies");
    ui.type("<PgDown>");
    const db::Row levy = ctx.db.find(recupel::tag::code, {"BEBAT"}).value();
    EXPECT_EQ(levy[recupel::re_oms], "BATTERIJEN");
    EXPECT_EQ(levy[recupel::re_tarief], 0.15_d);
}

TEST_F(PriceRuns, ANewCopperRateChangesTheCablePrices)
{
    add({{koper::kp_groep, "A"}, {koper::kp_coef, 1.5_d}});
    // The empty condition gives all articles these copper data.
    ctx.db.update(f_arpx::table, {},
                  {db::assign(f_arpx::ar_kopgr, "A"), db::assign(f_arpx::ar_kopcoef, 1.5_d),
                   db::assign(f_arpx::ar_kopgew, 120), db::assign(f_arpx::ar_bkopkoers, 71),
                   db::assign(f_arpx::ar_basisakp, 100)});
    ui.open("updkoppr");
    EXPECT_EQ(ui.text("koers"), "72.00");
    ui.fill("koers", "80");
    ui.click("ok");
    EXPECT_EQ(ctx.sysvar.koperkoers, 80);
    // The rate is 9 above the base rate of 71, and 100 + 9 x 120 x 1.5 / 10 = 262.
    EXPECT_EQ(offer("000020")[lar_btp], 262);
    EXPECT_EQ(article("KAB", "VOB3G25")[f_arpx::ar_kopkoers], 80);
    EXPECT_EQ(article("KAB", "VOB3G25")[f_arpx::ar_vkp], 262);
}

TEST_F(PriceRuns, StagedPricesAreTypedAndApplied)
{
    ui.open("updnwpr");
    // The list of staged prices belongs to the lists, which this program may lack.
    EXPECT_FALSE(ui.isEditable("afdrukken_nieuwe_prijzen"));
    ui.fill("lv_cod", "2");
    auto& grid = ui.control<KivBrowse>("grid");
    // Only the rows of that supplier are listed.
    EXPECT_EQ(grid.texts(2).size(), 1);
    EXPECT_EQ(ui.text("ar_omn"), "VOB 3G2,5");
    ui.run([&] { grid.activateColumn(5); });
    grid.setFocus();
    // The two Tabs store the new gross price and then its discount, while the current price stays
    // in force.
    ui.type("130<Tab>45<Tab>");
    ui.screenshot("new-purchase-prices");
    EXPECT_EQ(offer("000040")[lar_nwakp], 130);
    EXPECT_EQ(offer("000040")[lar_nwkor], 45);
    EXPECT_EQ(offer("000020")[lar_nwakp], 0);
    ui.click("sluiten");

    // "_" keeps the rows of the articles that the article filter keeps.
    add({{f_arpx::ar_grc, "KAB"}, {f_arpx::ar_cod, "EXVB"}, {f_arpx::ar_omn, "EXVB 3G1,5"}});
    // An offer of another article is needed for the filter to have something to choose between;
    // "VOB 3G2,5" does not contain "3G1".
    add({{lar_grc, "KAB"}, {lar_cod, "EXVB"}, {lar_det, "000020"}, {lar_lev, "000001"}});
    ui.open("updnwpr");
    ui.control<KivBrowse>("grid").setFocus();
    ui.type("_");
    ui.fill("fl_bevat2", "3G1");
    ui.click("ok");
    EXPECT_EQ(ui.control<KivBrowse>("grid").texts(1), QStringList({"EXVB"}));
    ui.click("sluiten");

    ui.openModal("updprz");
    ui.fill("gr_cod", "KABELS");
    // The form's own bar follows the supplier rows.
    auto* bar = ui.form().findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    int reached = 0;
    // Connected before the click, because the whole run takes place within it.
    QObject::connect(bar, &QProgressBar::valueChanged, [&reached](int value) { reached = value; });
    ui.click("ok");
    EXPECT_GT(reached, 0);
    const db::Row applied = offer("000040");
    EXPECT_EQ(applied[lar_btp], 130);
    EXPECT_EQ(applied[lar_kor], 45);
    // Applying clears the staged price to 0, the value an offer without one has.
    EXPECT_EQ(applied[lar_nwakp], 0);
    // 130 less 45 per cent is 71.50.
    EXPECT_EQ(applied[lar_ntp], 71.5_d);
    // The mean of 60 and 71.50 net, of 100 and 130 gross.
    EXPECT_EQ(article("KAB", "VOB3G25")[f_arpx::ar_akp], 65.75_d);
    EXPECT_EQ(article("KAB", "VOB3G25")[f_arpx::ar_vkp], 115);
}

TEST_F(PriceRuns, ARowClickedFromTheSupplierFieldTakesWhatIsTyped)
{
    // Enough rows for row 14 to exist, each with its own reference so that the final count can
    // single out the one that was clicked.
    for (int line = 0; line < 30; ++line) {
        db::Row offer = addOffer(QString::number(100 + line).rightJustified(6, '0'), "000001", 10, 0);
        ctx.db.save(offer.set(lar_ref, QString("R%1").arg(100 + line)));
    }
    ui.open("updnwpr");
    auto& grid = ui.control<KivBrowse>("grid");
    const QString clicked = grid.texts(2).at(14);
    // The focus is still outside the grid, so this one click must both select the row and make
    // column 5 ready for typing.
    ui.click(*grid.view().viewport(), grid.view().cellRect(14, 5).center());
    EXPECT_EQ(grid.row()[lar_ref], clicked);
    ui.type("7<Enter>");
    EXPECT_EQ(ctx.db.count(db::Query(table).where(lar_ref == clicked && lar_nwakp == 7)), 1);
}

TEST_F(PriceRuns, TheAssignmentAnswersWithTheKeyOrDeclines)
{
    const std::vector<std::pair<QString, QString>> buttons{
        {"ok", QString("KAB").leftJustified(3) + QString("VOB3G25").leftJustified(25)},
        {"niet_opnemen", ""},
        {"annuleren", "EXIT"}};
    for (const auto& [button, answer] : buttons) {
        ui.openModal("leesart", {"REF-1", "Kabel 3G2,5"});
        EXPECT_EQ(ui.text("ar_omn"), "Kabel 3G2,5");
        ui.fill("ar_grc", "KABELS");
        ui.fill("ar_cod", "vob3g25");
        ui.click(button);
        EXPECT_EQ(ui.result().text(), answer) << button.toStdString();
    }
}

} // namespace
} // namespace orbelin
