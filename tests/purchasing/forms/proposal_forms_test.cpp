/*
 * Takes the purchase proposal through its windows, from building it out of low stock and editing
 * its lines to turning it into orders, and shows two purchase lists in the preview. The fixture
 * sets up one supplier with three articles of which two are short, so a build gives two lines in
 * f_bvsdpx. Tests that start later on this path call buildPurchaseProposal, and orderProposal
 * where an order is needed, instead of going through the earlier windows. Results are checked in
 * the tables as well as in the boxes, questions and notices on the screen.
 */
#include "purchasing/forms/proposal_forms.h"

#include "platform/report/forms/preview_window.h"
#include "printing/forms/print_dialog.h"
#include "purchasing/proposal_editing.h"
#include "purchasing/purchase_lists.h"
#include "schema/f_bvpx.h"
#include "ui/modal.h"

#include "platform/db/database.h"
#include "purchasing/forms/register_forms.h"
#include "purchasing/purchase_proposal.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/f_bvsdpx.h"
#include "schema/f_bvshpx.h"
#include "schema/f_larpx.h"
#include "schema/lvpx.h"
#include "setup/model_dossier.h"
#include "support/forms/form_test.h"
#include "ui/combo_box.h"
#include "ui/grid/grid.h"

namespace orbelin::test {
namespace {

using namespace f_bvsdpx;

constexpr char supplier[] = "000901";

class ProposalForms : public FormTest {
protected:
    ProposalForms()
    {
        registerPurchasingForms(ui.forms());
        ctx.db.insert(
            db::Row(lvpx::table).set(lvpx::lv_cod, supplier).set(lvpx::lv_nam, "Kabelhuis").set(lvpx::lv_t, "F"));
        // The minimum is 10. VOB2.5 has 4 + 3 = 7 and XVB3G has 0, so both are short; EXTRA has
        // 100 and stays out of a build, which leaves it free to be added by hand.
        addArticle("VOB2.5", 4);
        addArticle("XVB3G", 0);
        addArticle("EXTRA", 100);
        // The supplier's price for EXTRA, 7 less 10 %, differs from the 2 on the article itself,
        // so a test can tell which of the two the line dialog took.
        ctx.db.insert(db::Row(f_larpx::table)
                          .set(f_larpx::lar_grc, model::articleGroup)
                          .set(f_larpx::lar_cod, "EXTRA")
                          .set(f_larpx::lar_det, "000020")
                          .set(f_larpx::lar_lev, supplier)
                          .set(f_larpx::lar_btp, 7)
                          .set(f_larpx::lar_kor, 10));
    }

    void addArticle(const QString& code, const Decimal& stock)
    {
        using namespace f_arpx;
        // The table name stays qualified because f_bvsdpx has a table too and both namespaces are
        // open here. VOB2.5 alone gets a second stock, 3 in ar_vor2: an order up to the maximum is
        // then 50 - 4 - 3 = 43, where leaving out that stock would give 46.
        ctx.db.insert(db::Row(f_arpx::table)
                          .set(ar_grc, model::articleGroup)
                          .set(ar_cod, code)
                          .set(ar_omn, "Kabel " + code)
                          .set(ar_fabcode, "F-" + code)
                          .set(ar_lev, supplier)
                          .set(ar_munt, model::euro)
                          .set(ar_akpvv, 2)
                          .set(ar_min, 10)
                          .set(ar_max, 50)
                          .set(ar_vor, stock)
                          .set(ar_vor2, code == "VOB2.5" ? 3 : 0));
    }

    BstVsUpd& editor() { return ui.form<BstVsUpd>(); }

    /// The list of the open print dialog on the screen: one page.
    void showPreview(const QString& shot)
    {
        // Output 2 is the screen, so the click brings up a preview window on top instead of
        // printing.
        ui.form<KivMultiPrint>().chooseOutput(2);
        ui.click("Command1");
        auto* preview = dynamic_cast<report::PreviewWindow*>(topModal());
        // A failed ASSERT leaves this helper only, not the test that called it. It is here to keep
        // a null pointer from being used below.
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->pageCount(), 1);
        ui.screenshot(shot);
        ui.run([preview] { preview->close(); });
    }
};

TEST_F(ProposalForms, TheBuildAsksBeforeItReplacesTheProposal)
{
    ui.open("bstvst");
    // There is no proposal yet, so nothing has to be replaced and no question comes.
    ui.type("<Alt+O>");
    EXPECT_EQ(ctx.db.count(db::Query(table)), 2);
    EXPECT_EQ(ui.notice(), "Bestelvoorstel aangemaakt: 2 lijnen voor 1 leverancier");

    ui.open("bstvst");
    ui.fill("leverancier", "901");
    ui.screenshot("proposal-build");
    ui.click("ok");
    EXPECT_EQ(ui.answer("Nee"),
              "Er is nog een bestelvoorstelaanwezig, als u doorgaat wordt dit verwijderd. Bent u zeker ?");
    EXPECT_EQ(ctx.db.count(db::Query(table)), 2) << "No keeps the proposal and closes the form";
    EXPECT_FALSE(ui.forms().isOpen("bstvst"));

    // A build that finds nothing to order says so too.
    ctx.db.update(f_arpx::table, db::Expr(true), {db::assign(f_arpx::ar_vor, 100)});
    ui.open("bstvst");
    ui.type("<Alt+O>");
    // The question comes again because the refused build left its two lines in place. Ja removes
    // them although nothing new takes their place, so the table ends empty.
    EXPECT_EQ(ui.answer("Ja"),
              "Er is nog een bestelvoorstelaanwezig, als u doorgaat wordt dit verwijderd. Bent u zeker ?");
    EXPECT_EQ(ctx.db.count(db::Query(table)), 0);
    EXPECT_EQ(ui.notice(), "Bestelvoorstel: geen artikels onder de minimumvoorraad");
}

TEST_F(ProposalForms, TheEditorShowsASuppliersLinesWithTheirArticlesAndOrdersThem)
{
    buildPurchaseProposal(ctx, {});
    ui.open("bstvsupd");
    EXPECT_EQ(editor().supplier(), supplier);
    EXPECT_EQ(editor().lines().texts(1), QStringList({"VOB2.5", "XVB3G"}));
    // The box shows ar_vor and ar_vor2 side by side, the two stocks that the build counted
    // together.
    EXPECT_EQ(ui.text("voorraad"), "4/3");
    EXPECT_EQ(ui.text("minstock").toDouble(), 10);
    EXPECT_EQ(ui.text("fabricagecode"), "F-VOB2.5");
    EXPECT_EQ(ui.text("totaal"), "186.00"); // 43 + 50 at 2.00, with the point of every screen

    // A line added by hand takes the supplier's price, after the supplier's last number.
    ui.click("toevoegen");
    EXPECT_EQ(ui.activeName(), "bstvsart");
    // ALG has to come out as model::articleGroup, the group under which the stored line is looked
    // up below.
    ui.fill("vd_grc", "ALG");
    ui.fill("vd_art", "EXTRA");
    EXPECT_EQ(ui.text("vd_oms"), "Kabel EXTRA");
    // Price and discount both come from the supplier's record for EXTRA and not from the article.
    EXPECT_EQ(ui.value("vd_prijs").number(), 7);
    EXPECT_EQ(ui.value("vd_kort").number(), 10);
    ui.fill("vd_aant", "5");
    ui.screenshot("proposal-line");
    ui.click("ok");
    EXPECT_EQ(ui.activeName(), "bstvsupd");
    // The two built lines have 000020 and 000040, so the added one gets 000060.
    EXPECT_EQ(ctx.db.lookup(tag::art, {supplier, model::articleGroup, "EXTRA"}, vd_det), "000060");

    // The same article again is refused.
    ui.click("toevoegen");
    ui.fill("vd_grc", "ALG");
    ui.fill("vd_art", "EXTRA");
    // The refusal also closes the line dialog, so the editor is the active window again.
    EXPECT_EQ(ui.answer(), "Dit artikel komt reeds voor in het bestelvoorstel !");
    EXPECT_EQ(ui.activeName(), "bstvsupd");
    ui.screenshot("proposal-editor");

    ui.type("<Alt+B>");
    EXPECT_EQ(ui.answer("Ja"), "Wenst u zeker bestellingen aan te maken uit dit voorstel ?");
    // The two built lines and the one added by hand are for the same supplier and go into a single
    // order.
    EXPECT_EQ(ctx.db.count(db::Query(f_bsdpx::table)), 3);
    const QString number = ctx.db.value(db::Query(f_bshpx::table).select({f_bshpx::bh_nr})).text();
    EXPECT_EQ(ui.notice(), "Bestelling " + number + " aangemaakt met 3 lijnen");
    // Nothing was on order for XVB3G, so the figure equals the quantity of its line: from a stock
    // of 0 up to the maximum of 50.
    EXPECT_EQ(ctx.db.lookup(f_arpx::tag::arcod, {model::articleGroup, "XVB3G"}, f_arpx::ar_ilb), 50);
    // An ordered proposal is used up: its lines are gone and the editor has no supplier left to
    // show.
    EXPECT_TRUE(editor().supplier().isEmpty());
    EXPECT_EQ(ctx.db.count(db::Query(table)), 0);
}

TEST_F(ProposalForms, DeletingALineOrASupplier)
{
    buildPurchaseProposal(ctx, {});
    ui.open("bstvsupd");
    // Nothing has moved the grid since it opened, so the current line is the first, VOB2.5, and
    // XVB3G is the one that remains later on.
    ui.click("schraplijn");
    EXPECT_EQ(ui.answer("Nee"), "Wilt u zeker deze artikellijn schrappen?");
    EXPECT_EQ(ctx.db.count(db::Query(table)), 2);
    ui.click("schraplijn");
    ui.answer("Ja");
    EXPECT_EQ(editor().lines().texts(1), QStringList({"XVB3G"}));
    // Removing the supplier takes its header in f_bvshpx as well as the line that was left.
    ui.click("schraplev");
    EXPECT_FALSE(ctx.db.exists(db::Query(f_bvshpx::table)));
    EXPECT_FALSE(ctx.db.exists(db::Query(table)));
}

TEST_F(ProposalForms, TheUnitsOfAnAddedLineAreInTheSuppliersLanguage)
{
    buildPurchaseProposal(ctx, {});
    ui.open("bstvsupd");
    ui.click("toevoegen");
    QStringList shown;
    // The language is the F that the fixture gives the supplier in lv_t, so the box must list PC
    // and not the text of model::piece.
    for (const Choice& unit : ui.control<ComboBox>("vd_ake").rows())
        shown << unit.text;
    EXPECT_TRUE(shown.contains("PC"));
    EXPECT_FALSE(shown.contains(model::piece));
    ui.click("cancel");
}

TEST_F(ProposalForms, TheListOfGoodsReceivedShowsTodaysReceipts)
{
    // Two receipts of 5 and 3 for the same article. They are dated by the firm's clock because the
    // form proposes that day for both ends of its range; a fixed date would fall outside it.
    for (const Decimal& quantity : {Decimal(5), Decimal(3)})
        ctx.db.insert(db::Row(f_bvpx::table)
                          .set(f_bvpx::bv_dat, firm.clock.today())
                          .set(f_bvpx::bv_grc, model::articleGroup)
                          .set(f_bvpx::bv_art, "VOB2.5")
                          .set(f_bvpx::bv_aant, quantity)
                          .set(f_bvpx::bv_bew, "I")
                          .set(f_bvpx::bv_dok, "A")
                          .set(f_bvpx::bv_lev, supplier)
                          .set(f_bvpx::bv_nrd, "00000001"));
    ui.open("prtbing");
    EXPECT_EQ(ui.value("vanaf").date(), firm.clock.today());
    EXPECT_EQ(ui.value("tot").date(), firm.clock.today());
    ui.screenshot("received-goods");
    showPreview("received-goods-list");
}

TEST_F(ProposalForms, TheSelectedOrderLinesPrintByOrder)
{
    buildPurchaseProposal(ctx, {});
    // The list prints lines of f_bsdpx, so the proposal has to be ordered before the form opens.
    orderProposal(ctx, supplier);
    // The selection travels as a condition and not as rows. Of the two ordered lines it fits only
    // VOB2.5.
    ui.open("prtbscon", FormArguments::with(SelectedOrderLines{f_bsdpx::bd_art == "VOB2.5"}));
    showPreview("selected-order-lines");
}

} // namespace
} // namespace orbelin::test
