#include "purchasing/purchase_orders.h"

#include "core/numbering.h"
#include "platform/db/database.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/lvpx.h"
#include "schema/mntpx.h"
#include "schema/nrpx.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

using namespace f_bsdpx;

class PurchaseOrders : public FirmTest {
protected:
    PurchaseOrders()
    {
        ctx.db.insert(db::Row(f_arpx::table).set(f_arpx::ar_grc, "KB").set(f_arpx::ar_cod, "VOB2.5"));
        ctx.db.insert(db::Row(mntpx::table).set(mntpx::mt_cod, "USD").set(mntpx::mt_munt, "USD"));
    }

    db::Row line(const QString& number, const QString& det, const QString& art, const Decimal& ordered)
    {
        return db::Row(f_bsdpx::table)
            .set(bd_nr, number)
            .set(bd_det, det)
            .set(bd_grc, art.isEmpty() ? QString() : "KB")
            .set(bd_art, art)
            .set(bd_aant, ordered);
    }

    Decimal onOrder() { return ctx.db.lookup(f_arpx::tag::arcod, {"KB", "VOB2.5"}, f_arpx::ar_ilb); }
};

TEST_F(PurchaseOrders, WhatIsOpenOnALine)
{
    struct Case {
        Decimal ordered, received;
        bool closed;
        Decimal open;
    };
    for (const Case& c :
         std::vector<Case>{{10, 0, false, 10}, {10, 6, false, 4}, {10, 6, true, 0}, {10, 12, false, 0}}) {
        db::Row row = line("00000001", "000020", "VOB2.5", c.ordered);
        row.set(bd_gelev, c.received).set(bd_annul, c.closed);
        EXPECT_EQ(openQuantity(row), c.open)
            << c.ordered.toString().toStdString() << " " << c.received.toString().toStdString();
    }
}

TEST_F(PurchaseOrders, ALineGoesOnOrderWithItsMovementAndAFreeLineMovesNothing)
{
    const QString number = ctx.db.transaction([&] { return drawPurchaseOrderNumber(ctx); });
    EXPECT_EQ(number.size(), 8);
    db::Row first = line(number, "000020", "VOB2.5", 10);
    db::Row free = line(number, "000040", "", 5);
    insertPurchaseOrderLine(ctx, first);
    insertPurchaseOrderLine(ctx, free);
    EXPECT_EQ(onOrder(), 10);
    EXPECT_EQ(onOrderFromLines(ctx, "KB", "VOB2.5"), 10);

    // A line that throws after it was written leaves neither line nor movement.
    EXPECT_ANY_THROW(ctx.db.transaction([&] {
        db::Row second = line(number, "000060", "VOB2.5", 7);
        insertPurchaseOrderLine(ctx, second);
        throw std::runtime_error("stopped");
    }));
    EXPECT_EQ(onOrder(), 10);
    EXPECT_EQ(onOrderFromLines(ctx, "KB", "VOB2.5"), 10);
}

TEST_F(PurchaseOrders, ANumberThatIsTakenIsPassedOverAndARolledBackOneComesAgain)
{
    const QString first = ctx.db.transaction([&] { return drawPurchaseOrderNumber(ctx); });
    ctx.db.insert(purchaseOrderHeader(ctx, first, std::nullopt));
    ctx.db.insert(purchaseOrderHeader(ctx, QString::number(first.toInt() + 1).rightJustified(8, '0'), std::nullopt));
    const QString next = ctx.db.transaction([&] { return drawPurchaseOrderNumber(ctx); });
    EXPECT_EQ(next.toInt(), first.toInt() + 2);

    ctx.db.attempt([&] {
        drawPurchaseOrderNumber(ctx);
        return false;
    });
    EXPECT_EQ(ctx.db.transaction([&] { return drawPurchaseOrderNumber(ctx); }).toInt(), first.toInt() + 3);
}

TEST_F(PurchaseOrders, ANewHeaderTakesTheFirmsDefaultsThenTheSuppliers)
{
    using namespace f_bshpx;
    ctx.ms.ms_lanaam = "Magazijn";
    ctx.ms.ms_lawpl = "Gent";
    db::Row series = counterRow(ctx, "BST");
    ctx.db.save(series.set(nrpx::nr_tekst, "Levering voor 12 uur"));

    const db::Row plain = purchaseOrderHeader(ctx, "00000007", std::nullopt);
    EXPECT_EQ(plain[bh_nr], "00000007");
    EXPECT_EQ(plain[bh_datc], firm.clock.today());
    EXPECT_EQ(plain[bh_tekst], "Levering voor 12 uur");
    EXPECT_EQ(plain[bh_lanaam], "Magazijn");
    EXPECT_EQ(plain[bh_lawpl], "Gent");
    EXPECT_EQ(plain[bh_opmaak], ctx.appl.user);
    EXPECT_EQ(plain[bh_taal], "N");
    EXPECT_EQ(plain[bh_munt], ctx.ms.ms_munt);
    EXPECT_FALSE(plain[bh_prz]);
    EXPECT_EQ(plain[bh_soort], 0);

    db::Row supplier(lvpx::table);
    supplier.set(lvpx::lv_cod, "000123")
        .set(lvpx::lv_nam, "Kabelfabriek")
        .set(lvpx::lv_t, "F")
        .set(lvpx::lv_mnt, "USD")
        .set(lvpx::lv_prz, true)
        .set(lvpx::lv_bvw, "30D");
    const db::Row typed = purchaseOrderHeader(ctx, "00000008", supplier);
    EXPECT_EQ(typed[bh_lev], "000123");
    EXPECT_EQ(typed[bh_levnaam], "Kabelfabriek");
    EXPECT_EQ(typed[bh_taal], "F");
    EXPECT_EQ(typed[bh_munt], "USD");
    EXPECT_EQ(typed[bh_mntafk], "USD");
    EXPECT_TRUE(typed[bh_prz]);
    EXPECT_EQ(typed[bh_bvw], "30D");
    EXPECT_EQ(typed[bh_lanaam], "Magazijn");

    supplier.set(lvpx::lv_mnt, "");
    EXPECT_EQ(purchaseOrderHeader(ctx, "00000009", supplier)[bh_munt], ctx.ms.ms_munt);
}

} // namespace
} // namespace orbelin::test
