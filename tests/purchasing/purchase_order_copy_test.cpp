#include "purchasing/purchase_order_copy.h"

#include "core/prompt.h"
#include "platform/db/database.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

class PurchaseOrderCopy : public EmptyFirmTest {};

TEST_F(PurchaseOrderCopy, CopyAnOrderAsAFreshOneThatCountsAsOnOrder)
{
    using namespace f_bshpx;
    using namespace f_bsdpx;
    ctx.db.insert(db::Row(f_arpx::table)
                      .set(f_arpx::ar_grc, "KB")
                      .set(f_arpx::ar_cod, "A")
                      .set(f_arpx::ar_ilb, 4)
                      .set(f_arpx::ar_updstock, true));
    ctx.db.insert(db::Row(f_bshpx::table)
                      .set(bh_nr, "00000007")
                      .set(bh_lev, "L1")
                      .set(bh_afd, "*")
                      .set(bh_afboek, true)
                      .set(bh_dat, QDate(2026, 5, 1))
                      .set(bh_tekst, "Levering aan de achterdeur"));
    for (const auto& [line, received] : std::vector<std::pair<QString, Decimal>>{{"000020", 0}, {"000040", 3}}) {
        ctx.db.insert(db::Row(f_bsdpx::table)
                          .set(bd_nr, "00000007")
                          .set(bd_det, line)
                          .set(bd_grc, "KB")
                          .set(bd_art, "A")
                          .set(bd_aant, 5)
                          .set(bd_prijs, 12)
                          .set(bd_gelev, received)
                          .set(bd_gefact, received)
                          .set(bd_afb, received > 0)
                          .set(bd_facstat, received > 0 ? "F" : ""));
    }
    ctx.db.insert(db::Row(f_bsdpx::table).set(bd_nr, "00000007").set(bd_det, "000060").set(bd_oms, "Vrije tekst"));

    prompt.willAnswer(Answer::No);
    EXPECT_EQ(CopyBest(ctx, "00000007"), "");
    EXPECT_EQ(ctx.db.count(db::Query(f_bshpx::table)), 1);

    prompt.willAnswer(Answer::Yes);
    const QString number = CopyBest(ctx, "00000007");
    ASSERT_EQ(number.size(), 8);
    const db::Row copy = ctx.db.findOrBlank(f_bshpx::tag::bhnr, {number});
    EXPECT_EQ(copy[bh_lev], "L1");
    EXPECT_EQ(copy[bh_tekst], "Levering aan de achterdeur");
    EXPECT_EQ(copy[bh_afd], "");
    EXPECT_FALSE(copy[bh_afboek]);
    EXPECT_EQ(copy[bh_dat], QDate());
    EXPECT_EQ(copy[bh_datc], ctx.clock.today());

    const std::vector<db::Row> lines = ctx.db.rows(db::Query(f_bsdpx::table).where(bd_nr == number).orderBy({bd_det}));
    ASSERT_EQ(lines.size(), 3);
    for (const db::Row& line : lines) {
        EXPECT_EQ(line[bd_gelev], 0);
        EXPECT_EQ(line[bd_gefact], 0);
        EXPECT_FALSE(line[bd_afb]);
        EXPECT_EQ(line[bd_facstat], "");
    }
    EXPECT_EQ(lines[1][bd_aant], 5);
    EXPECT_EQ(lines[1][bd_prijs], 12);
    EXPECT_EQ(ctx.db.lookup(f_arpx::tag::arcod, {"KB", "A"}, f_arpx::ar_ilb), 14);
}

} // namespace
} // namespace orbelin::test
