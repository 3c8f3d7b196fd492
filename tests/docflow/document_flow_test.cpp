#include "docflow/invoicing.h"
#include "docflow/order_conversions.h"
#include "docflow/warehouse_slips.h"
#include "flow_fixture.h"
#include "schema/f_ofdpx.h"
#include "schema/f_ofhpx.h"

namespace orbelin::test {
namespace {

using namespace f_dopx;

/// A quote on its way to an invoice, through every conversion, with the stock that follows.
class DocumentFlow : public FlowTest {};

TEST_F(DocumentFlow, FromQuoteToInvoiceEveryPieceIsDeliveredAndBilledOnce)
{
    addCustomer("000001", "W");
    addArticle("A");
    addArticle("B");
    ctx.db.insert(db::Row(f_ofhpx::table)
                      .set(f_ofhpx::oh_nr, "00000001")
                      .set(f_ofhpx::oh_klt, "000001")
                      .set(f_ofhpx::oh_srt, "B")
                      .set(f_ofhpx::oh_dat, QDate(2026, 6, 1)));
    for (const auto& [code, article] : std::vector<std::pair<QString, QString>>{{"000020", "A"}, {"000040", "B"}})
        ctx.db.insert(db::Row(f_ofdpx::table)
                          .set(f_ofdpx::od_nr, "00000001")
                          .set(f_ofdpx::od_rnr, "000020")
                          .set(f_ofdpx::od_lnr, code)
                          .set(f_ofdpx::od_grc, "KB")
                          .set(f_ofdpx::od_art, article)
                          .set(f_ofdpx::od_oms, "Kabel " + article)
                          .set(f_ofdpx::od_aant, 10));

    prompt.willAnswer(Answer::Yes);
    const QString order = OffOrd(ctx, "00000001");
    EXPECT_EQ(stockOf("A"), "100/10");

    // Saved in the order form, which proposes the slip; the warehouse finds 7 of A and none of B.
    prompt.willAnswer(Answer::Yes);
    const QString slip = OrderMag(ctx, order, {.noMessage = true});
    ASSERT_FALSE(slip.isEmpty());
    db::Row picked = orderLine(order, 1);
    picked.set(do_leveren, 7);
    ctx.db.save(picked);
    db::Row missing = orderLine(order, 2);
    missing.set(do_leveren, 0);
    ctx.db.save(missing);
    prompt.willAnswer(Answer::Yes);
    const QStringList first = *MaakLvb(ctx, slip);
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(noteLinesOf(first.front()),
              (QStringList{"000020 Order Nr: 1", "000040 Kabel A 7 3", "000060 Kabel B 0 10"}));
    EXPECT_EQ(stockOf("A"), "93/3");

    // The rest of A goes from the balance list; B is written off.
    db::Row rest = orderLine(order, 1);
    rest.set(do_nulev, 3);
    ctx.db.save(rest);
    prompt.willAnswer(Answer::Yes);
    const QStringList second = OrderVzn(ctx, QString("000001"));
    ASSERT_EQ(second.size(), 1);
    db::Row writeOff = orderLine(order, 2);
    writeOff.set(do_afboek, true);
    ctx.db.save(writeOff);
    EXPECT_TRUE(makeSlips(ctx, "000001").isEmpty());
    EXPECT_EQ(stockOf("A"), "90/0");
    EXPECT_EQ(stockOf("B"), "100/0");
    EXPECT_EQ(orderLine(order, 1)[do_afboekcode], "J");
    EXPECT_EQ(orderLine(order, 2)[do_afboekcode], "J");

    // The daily customer's notes are billed one by one; a run after that finds nothing left.
    for (const QString& note : {first.front(), second.front()}) {
        prompt.willAnswer({Answer::Yes, Answer::No});
        EXPECT_FALSE(LevFakt(ctx, note).number.isEmpty());
    }
    invoiceDeliveryNotes(ctx, {.kind = "W"});
    EXPECT_EQ(prompt.lastText(), "Er zijn geen leveringsnotas!");
    EXPECT_EQ(billedNotes(), (QStringList{first.front() + "/000040", second.front() + "/000040"}));
    EXPECT_EQ(invoiceLines("00000001").last(), "000080 Kabel A 7");
    EXPECT_EQ(invoiceLines("00000002").last(), "000080 Kabel A 3");
}

} // namespace
} // namespace orbelin::test
