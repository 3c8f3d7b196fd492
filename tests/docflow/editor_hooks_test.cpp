#include "docflow/invoicing.h"
#include "documents/document_fixture.h"
#include "schema/bobijn.h"
#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/ordhist.h"

// What the document windows do with the documents of the flow: an invoice gives back the notes it took over, a closed
// order line holds no reservation, and an order line's reel reservation follows the line.

namespace orbelin::test {
namespace {

using enum DocumentKind;

class EditorInTheFlow : public DocumentTest {
protected:
    /// A delivery note of Maes with one line of `quantity` of the gross article, which moved stock when it was made.
    void addNote(const QString& number, const Decimal& quantity)
    {
        using namespace f_hlpx;
        add({{hl_nrl, number},
             {hl_klt, maes},
             {hl_naam, "MAES"},
             {hl_mnt, model::euro},
             {hl_agent, model::agent},
             {hl_taal, "N"},
             {hl_dat, firm.clock.today()}});
        using namespace f_dlpx;
        add({{dl_nrl, number},
             {dl_rub, "000020"},
             {dl_det, "000020"},
             {dl_key, number + "000020000020"},
             {dl_grc, gross.group},
             {dl_art, gross.code},
             {dl_oms, "Kabel"},
             {dl_aant, quantity},
             {dl_vkp, 10}});
    }

    /// The invoice window's hook, as the document flow hangs it on.
    std::unique_ptr<DocumentEditor> invoiceEditor()
    {
        auto invoice = started(Invoice);
        invoice->giveBackTakenOver = [this](DocumentEditor& document) {
            restoreTakenNotes(ctx, document.header()[f_hfpx::hf_nr]);
        };
        return invoice;
    }

    bool noteIsOpen(const QString& number) { return ctx.db.exists(f_hlpx::tag::code, {number}); }
};

TEST_F(EditorInTheFlow, UndoingANewInvoiceThatTookOverNotesBringsThemBackAndLeavesStockAlone)
{
    addNote("00000101", 4);
    addNote("00000102", 6);
    auto invoice = invoiceEditor();
    ASSERT_EQ(takeOverNotes(ctx, invoice->header(), {"00000101", "00000102"}).size(), 2);
    invoice->lines().requery(true);
    EXPECT_FALSE(noteIsOpen("00000101"));

    prompt.willAnswer(Answer::Yes);
    ASSERT_TRUE(invoice->undo());
    EXPECT_TRUE(noteIsOpen("00000101"));
    EXPECT_TRUE(noteIsOpen("00000102"));
    EXPECT_EQ(ctx.db.count(db::Query(f_dlpx::table).where(f_dlpx::dl_uitgelev == true)), 0);
    EXPECT_EQ(ctx.db.count(db::Query(f_dfpx::table)), 0);
    // The notes moved the goods; an undone invoice of them moves nothing.
    EXPECT_EQ(stock(gross), 100);
    EXPECT_EQ(logged(gross), 0);
}

TEST_F(EditorInTheFlow, DeletingAnInvoiceOfNotesPostsBackOnlyWhatWasChangedOnIt)
{
    addNote("00000101", 4);
    auto invoice = invoiceEditor();
    ASSERT_EQ(takeOverNotes(ctx, invoice->header(), {"00000101"}).size(), 1);
    invoice->lines().requery(true);
    // The clerk bills one more than was delivered, which this invoice takes from stock.
    const int taken = invoice->lines().indexOf(db::Expr(f_dfpx::df_art) == gross.code);
    ASSERT_GE(taken, 0);
    ASSERT_TRUE(invoice->lines().goTo(taken));
    ASSERT_TRUE(invoice->enterQuantity(5));
    ASSERT_TRUE(invoice->save());
    EXPECT_EQ(stock(gross), 99);

    prompt.willAnswer({Answer::Yes, Answer::Yes});
    ASSERT_TRUE(invoice->remove());
    EXPECT_TRUE(noteIsOpen("00000101"));
    EXPECT_EQ(stock(gross), 100);
}

TEST_F(EditorInTheFlow, AClosedOrderLineHoldsNoReservationWhenChangedOrDeleted)
{
    auto order = started(Order);
    order->header().set(f_hopx::ho_pj, project);
    addLine(*order, gross, 10);
    addLine(*order, net, 5);
    ASSERT_TRUE(order->save());
    EXPECT_EQ(reserved(gross), 10);
    // A write-off closed the first line and gave its reservation back.
    ASSERT_TRUE(order->lines().goTo(0));
    db::Row closed = order->lines().line();
    ctx.db.update(f_dopx::table, f_dopx::do_key == closed[f_dopx::do_key],
                  {assign(f_dopx::do_afboekcode, db::Expr(QString("J")))});
    ctx.db.update(f_arpx::table, f_arpx::tag::arcod.matches({gross.group, gross.code}),
                  {increase(f_arpx::ar_ibo, -10)});

    ASSERT_TRUE(order->form().nvEdit());
    ASSERT_TRUE(order->lines().goTo(0));
    prompt.willAnswer(Answer::Yes);
    ASSERT_TRUE(order->deleteLine());
    ASSERT_TRUE(order->save());
    EXPECT_EQ(reserved(gross), 0);
    EXPECT_EQ(reserved(net), 5);

    // Deleting the order releases only what its open lines hold.
    ASSERT_TRUE(order->form().nvEdit());
    ASSERT_TRUE(order->lines().goTo(0));
    ctx.db.update(f_dopx::table, f_dopx::do_nr == order->header()[f_hopx::ho_nr],
                  {assign(f_dopx::do_afboekcode, db::Expr(QString()))});
    ASSERT_TRUE(order->save());
    prompt.willAnswer(Answer::Yes);
    ASSERT_TRUE(order->remove());
    EXPECT_EQ(reserved(net), 0);
    EXPECT_EQ(reserved(gross), 0);
}

TEST_F(EditorInTheFlow, AnOrderLinesReelReservationIsStoredAndUndoneWithTheLine)
{
    using namespace bobijn;
    add({{bob_nr, "R1"}, {bob_grc, gross.group}, {bob_art, gross.code}, {bob_lengte, 100}});
    const auto reservedOnReel = [this] { return ctx.db.find(bobijn::tag::code, {"R1"}).value()[bob_reserv]; };
    const auto chooseReel = [](DocumentEditor& order, const Decimal& length) {
        return order.lines().change([&](db::Row& line) {
            line.set(f_dopx::do_vanbob, "R1").set(f_dopx::do_resbob, "R1").set(f_dopx::do_resaant, length);
            return true;
        });
    };
    auto order = started(Order);
    order->header().set(f_hopx::ho_pj, project);
    addLine(*order, gross, 40);
    ASSERT_TRUE(chooseReel(*order, 40));
    EXPECT_EQ(reservedOnReel(), 0);
    ASSERT_TRUE(order->save());
    EXPECT_EQ(reservedOnReel(), 40);

    // Choosing again replaces the line's reservation; an undone edit keeps the stored one.
    ASSERT_TRUE(order->form().nvEdit());
    ASSERT_TRUE(chooseReel(*order, 30));
    prompt.willAnswer(Answer::Yes);
    ASSERT_TRUE(order->undo());
    EXPECT_EQ(reservedOnReel(), 40);
    ASSERT_TRUE(order->form().nvEdit());
    ASSERT_TRUE(chooseReel(*order, 30));
    ASSERT_TRUE(order->save());
    EXPECT_EQ(reservedOnReel(), 30);

    prompt.willAnswer(Answer::Yes);
    ASSERT_TRUE(order->remove());
    EXPECT_EQ(reservedOnReel(), 0);
}

} // namespace
} // namespace orbelin::test
