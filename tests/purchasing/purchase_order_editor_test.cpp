#include "purchasing/purchase_order_editor.h"

#include "core/numbering.h"
#include "platform/db/database.h"
#include "purchasing/purchase_orders.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/f_larpx.h"
#include "schema/lvpx.h"
#include "schema/mntpx.h"
#include "setup/model_dossier.h"
#include "support/data/child_process.h"
#include "support/firm/firm.h"

#include <QThread>

namespace orbelin::test {
namespace {

using namespace f_bshpx;
using namespace f_bsdpx;

constexpr char supplier[] = "000100";

class PurchaseOrderEditorTest : public FirmTest {
protected:
    const ArticleKey cable{"KB", "VOB2.5"};
    const ArticleKey pipe{"KB", "BUIS16"};
    const ArticleKey free{"KB", "LOS"}; ///< the supplier has no price for it

    PurchaseOrderEditorTest()
    {
        using namespace f_arpx;
        ctx.db.insert(db::Row(mntpx::table).set(mntpx::mt_cod, "000030").set(mntpx::mt_munt, "USD"));
        ctx.db.insert(db::Row(lvpx::table)
                          .set(lvpx::lv_cod, supplier)
                          .set(lvpx::lv_nam, "KABELHUIS")
                          .set(lvpx::lv_t, "F")
                          .set(lvpx::lv_prz, true)
                          .set(lvpx::lv_bvw, "30D"));
        for (const ArticleKey& article : {cable, pipe, free}) {
            ctx.db.insert(db::Row(f_arpx::table)
                              .set(ar_grc, article.group)
                              .set(ar_cod, article.code)
                              .set(ar_omn, article.code + " nl")
                              .set(ar_omf, article.code + " fr")
                              .set(ar_nve, "ST")
                              .set(ar_type, "C"));
        }
        offer(cable, 10.40_d, 10, "M");
        offer(pipe, 2, 0, "");
    }

    void offer(const ArticleKey& article, const Decimal& price, const Decimal& discount, const QString& unit)
    {
        using namespace f_larpx;
        ctx.db.insert(db::Row(f_larpx::table)
                          .set(lar_grc, article.group)
                          .set(lar_cod, article.code)
                          .set(lar_det, "000020")
                          .set(lar_lev, supplier)
                          .set(lar_btp, price)
                          .set(lar_kor, discount)
                          .set(lar_ake, unit)
                          .set(lar_ref, "REF-" + article.code));
    }

    /// A new order for the supplier, in its edit.
    std::unique_ptr<PurchaseOrderEditor> started()
    {
        auto order = std::make_unique<PurchaseOrderEditor>(ctx);
        EXPECT_TRUE(order->form().nvNew());
        prompt.willAnswer(Answer::Yes); // "Code bestaat niet, wenst u ze aan te maken"
        EXPECT_TRUE(order->form().acceptKey(order->header()[bh_nr]));
        order->chooseSupplier(supplier);
        return order;
    }

    void addLine(PurchaseOrderEditor& order, const ArticleKey& article, const Decimal& quantity)
    {
        ASSERT_TRUE(order.newLine());
        ASSERT_TRUE(order.chooseArticle(article.group, article.code));
        ASSERT_TRUE(order.enterQuantity(quantity));
    }

    /// What the article has on order, after checking that it is what its stored lines have open.
    Decimal onOrder(const ArticleKey& article)
    {
        const Decimal figure = ctx.db.lookup(f_arpx::tag::arcod, {article.group, article.code}, f_arpx::ar_ilb);
        EXPECT_EQ(figure, onOrderFromLines(ctx, article.group, article.code)) << article.code.toStdString();
        return figure;
    }
};

TEST_F(PurchaseOrderEditorTest, WhatIsOnOrderFollowsEveryChangeOfALine)
{
    auto order = started();
    addLine(*order, cable, 10);
    EXPECT_EQ(onOrder(cable), 10);
    ASSERT_TRUE(order->enterQuantity(7));
    EXPECT_EQ(onOrder(cable), 7);

    // Another article on the line takes its quantity along.
    ASSERT_TRUE(order->chooseArticle(pipe.group, pipe.code));
    EXPECT_EQ(onOrder(cable), 0);
    EXPECT_EQ(onOrder(pipe), 7);
    prompt.willAnswer(Answer::Yes);
    ASSERT_TRUE(order->deleteLine());
    EXPECT_EQ(onOrder(pipe), 0);

    // Emptying a line takes what it had off; the empty line starts from nothing.
    addLine(*order, cable, 4);
    ASSERT_TRUE(order->reEnterLine());
    EXPECT_EQ(onOrder(cable), 0);
    EXPECT_EQ(order->lines().line()[bd_art], "");

    // A free line has nothing on order, and no price.
    ASSERT_TRUE(order->chooseArticle("", ""));
    ASSERT_TRUE(order->enterPrice(5));
    ASSERT_TRUE(order->enterQuantity(3));
    EXPECT_EQ(order->lines().line()[bd_prijs], 0);
    ASSERT_TRUE(order->save());
    EXPECT_EQ(onOrder(cable), 0);
}

TEST_F(PurchaseOrderEditorTest, AProgramKilledWhileTypingQuantitiesLeavesLinesAndOnOrderAgreeing)
{
    ChildProcess typing([&](ChildProcess& self) {
        TestUser clerk(firm, "BOB");
        PurchaseOrderEditor order(clerk.ctx);
        ASSERT_TRUE(order.form().nvNew());
        clerk.prompt.willAnswer(Answer::Yes);
        ASSERT_TRUE(order.form().acceptKey(order.header()[bh_nr]));
        order.chooseSupplier(supplier);
        ASSERT_TRUE(order.newLine());
        ASSERT_TRUE(order.chooseArticle(cable.group, cable.code));
        ASSERT_TRUE(order.enterQuantity(1));
        self.ready();
        for (int quantity = 2;; quantity = quantity % 40 + 1)
            order.enterQuantity(quantity);
    });
    ASSERT_TRUE(typing.waitUntilReady());
    QThread::msleep(onPostgres() ? 60 : 15);
    typing.kill();
    EXPECT_GT(onOrder(cable), 0);
}

TEST_F(PurchaseOrderEditorTest, UndoingANewOrderLeavesNothingAndGivesItsNumberBack)
{
    auto order = started();
    const QString number = order->header()[bh_nr];
    EXPECT_EQ(number.size(), 8);
    addLine(*order, cable, 5);
    addLine(*order, cable, 8);
    EXPECT_EQ(onOrder(cable), 13);

    prompt.willAnswer(Answer::Yes);
    ASSERT_TRUE(order->undo());
    EXPECT_EQ(onOrder(cable), 0);
    EXPECT_FALSE(ctx.db.exists(db::Query(f_bshpx::table).deletedRows().where(bh_nr == number)));
    EXPECT_FALSE(ctx.db.exists(db::Query(f_bsdpx::table).where(bd_nr == number)));

    auto next = started();
    EXPECT_EQ(next->header()[bh_nr], number);
    EXPECT_TRUE(next->lines().isEmpty());
}

TEST_F(PurchaseOrderEditorTest, ANewOrderStartsFromTheDefaultsAndNeedsASupplier)
{
    PurchaseOrderEditor order(ctx);
    ASSERT_TRUE(order.form().nvNew());
    prompt.willAnswer(Answer::Yes);
    ASSERT_TRUE(order.form().acceptKey(order.header()[bh_nr]));
    const db::Row& header = order.header();
    EXPECT_EQ(header[bh_datc], firm.clock.today());
    EXPECT_EQ(header[bh_opmaak], ctx.appl.user);
    EXPECT_EQ(header[bh_lanaam], ctx.ms.ms_lanaam);
    EXPECT_EQ(header[bh_soort], 0);
    EXPECT_EQ(header[bh_lev], "");

    ASSERT_FALSE(order.save());
    EXPECT_EQ(prompt.lastText(), "Elke bestelling dient een leverancier te hebben !");
    EXPECT_TRUE(order.isEditing());

    order.chooseSupplier(supplier);
    EXPECT_EQ(header[bh_levnaam], "KABELHUIS");
    EXPECT_EQ(header[bh_taal], "F");
    EXPECT_EQ(header[bh_munt], ctx.ms.ms_munt);
    EXPECT_TRUE(header[bh_prz]);
    EXPECT_EQ(header[bh_bvw], "30D");
    ctx.db.update(lvpx::table, lvpx::lv_cod == supplier, {assign(lvpx::lv_mnt, "000030")});
    order.chooseSupplier(supplier);
    EXPECT_EQ(header[bh_munt], "000030");
    EXPECT_EQ(header[bh_mntafk], "USD");

    order.chooseSupplier("");
    EXPECT_EQ(header[bh_taal], "N");
    EXPECT_EQ(header[bh_munt], ctx.ms.ms_munt);
    EXPECT_FALSE(header[bh_prz]);
    EXPECT_EQ(header[bh_levnaam], "");
}

TEST_F(PurchaseOrderEditorTest, TheSupplierProposesTheLineAndItsPriceForTheQuantity)
{
    auto order = started();
    ASSERT_TRUE(order->newLine());
    EXPECT_TRUE(order->lines().line()[bd_updprijs]);
    EXPECT_EQ(order->lines().line()[bd_lev], supplier);

    // Refused: an article that the supplier does not sell, and one that is discontinued although it does.
    EXPECT_FALSE(order->chooseArticle(free.group, free.code));
    EXPECT_EQ(prompt.lastText(), "Leverancier komt niet voor bij dit artikel");
    ctx.db.update(f_arpx::table, f_arpx::ar_cod == pipe.code, {assign(f_arpx::ar_type, "U")});
    EXPECT_FALSE(order->chooseArticle(pipe.group, pipe.code));
    EXPECT_EQ(prompt.lastText(),
              "Dit artikel is geannuleerd of uitlopend, het kan niet meer worden opgenomen in de bestelling");
    EXPECT_EQ(order->articleRefusal(cable.group, cable.code), "");

    ASSERT_TRUE(order->chooseArticle(cable.group, cable.code));
    const db::Row& line = order->lines().line();
    EXPECT_EQ(line[bd_oms], "VOB2.5 fr");
    EXPECT_EQ(line[bd_ake], "M");
    EXPECT_EQ(line[bd_ref], "REF-VOB2.5");
    EXPECT_EQ(line[bd_prijs], 10.40_d);
    EXPECT_EQ(line[bd_ntp], 9.36_d);

    // Leaving the quantity proposes the price again, over the one typed.
    ASSERT_TRUE(order->enterPrice(9));
    EXPECT_EQ(order->lines().line()[bd_ntp], 8.10_d);
    ASSERT_TRUE(order->enterQuantity(3));
    EXPECT_EQ(order->lines().line()[bd_prijs], 10.40_d);
    EXPECT_EQ(order->lines().line()[bd_kort], 10);
}

TEST_F(PurchaseOrderEditorTest, TheTotalCountsEachPieceAtItsNetPriceToTheCent)
{
    auto order = started();
    addLine(*order, cable, 3);
    ASSERT_TRUE(order->newLine());
    ASSERT_TRUE(order->enterQuantity(1));
    ASSERT_TRUE(order->enterPrice(0.30_d));
    EXPECT_EQ(order->total(), 28.38_d) << "3 at 9.36 and 1 at 0.30";

    // A unit that is a number prices that many pieces.
    ctx.ms.ms_aant = true;
    prompt.willAnswer(Answer::Yes);
    ASSERT_TRUE(order->deleteLine());
    ASSERT_TRUE(order->lines().goTo(0));
    ASSERT_TRUE(order->lines().change([](db::Row& line) {
        line.set(bd_aant, 500).set(bd_prijs, 12).set(bd_kort, 0).set(bd_ake, "100");
        return true;
    }));
    EXPECT_EQ(order->total(), 60);
}

TEST_F(PurchaseOrderEditorTest, AnOrderWithGoodsReceivedIsNotEdited)
{
    auto order = started();
    const QString number = order->header()[bh_nr];
    addLine(*order, cable, 10);
    ASSERT_TRUE(order->save());
    ctx.db.update(f_bshpx::table, bh_nr == number, {assign(bh_afboek, true)});

    constexpr char refusal[] = "Er werd reeds afgeboekt op deze bestelbon. U kunt deze bon niet meer wijzigen !";
    EXPECT_FALSE(order->form().nvEdit());
    EXPECT_EQ(prompt.lastText(), refusal);
    EXPECT_EQ(order->form().status(), RecordStatus::Browse);

    // Nor when its number is typed for a new order.
    ASSERT_TRUE(order->form().nvNew());
    EXPECT_FALSE(order->form().acceptKey(number.right(1)));
    EXPECT_EQ(prompt.lastText(), refusal);
    EXPECT_EQ(order->form().status(), RecordStatus::Browse);
    EXPECT_EQ(order->header()[bh_nr], number);
}

TEST_F(PurchaseOrderEditorTest, DeletingAnOrderTakesOffWhatItsOpenLinesHaveOnOrder)
{
    auto order = started();
    const QString number = order->header()[bh_nr];
    addLine(*order, cable, 10);
    addLine(*order, cable, 5);
    ASSERT_TRUE(order->save());
    EXPECT_EQ(onOrder(cable), 15);
    // What a receipt leaves: 4 of the first line came in, the second was closed.
    ctx.db.update(f_bsdpx::table, bd_nr == number && bd_aant == 10, {assign(bd_gelev, 4)});
    ctx.db.update(f_bsdpx::table, bd_nr == number && bd_aant == 5, {assign(bd_annul, true)});
    ctx.db.update(f_arpx::table, f_arpx::ar_cod == cable.code, {assign(f_arpx::ar_ilb, 6)});

    ASSERT_TRUE(order->form().showExact(number));
    prompt.willAnswer(Answer::Yes);
    ASSERT_TRUE(order->remove());
    EXPECT_EQ(onOrder(cable), 0);
    EXPECT_FALSE(ctx.db.exists(db::Query(f_bsdpx::table).where(bd_nr == number)));
}

} // namespace
} // namespace orbelin::test
