/*
 * Runs the purchasing print and enquiry queries against a test database and compares their rows
 * with the expected ones. Each test adds its own orders or price requests through the SampleOrders
 * helpers and reads them back through the query or load function under test. Order lines are
 * numbered in steps of 20, so the second line handed to addOrder comes back as 000040. The list
 * comparisons also fix the sequence of the rows, because linesOf collects them as the query
 * delivers them.
 */
#include "purchasing/purchasing_prints.h"

#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "purchasing/enquiry_cursor.h"
#include "purchasing/sample_orders.h"
#include "schema/bwpx.h"
#include "schema/lwpx.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

using namespace f_bshpx;
using namespace f_bsdpx;

// FirmTest has to stay the first base: bases are constructed in the order declared, and
// SampleOrders receives the ctx that FirmTest supplies.
class PurchasingPrints : public FirmTest, public SampleOrders {
protected:
    PurchasingPrints() : SampleOrders(ctx) {}

    /// Order and line of every row, as "00000001/000020".
    QStringList linesOf(const db::Query& query)
    {
        QStringList lines;
        // The query has to deliver both bh_nr and bd_det. A header without lines has an empty
        // bd_det and shows as its number followed by a bare slash.
        ctx.db.each(query, [&](const db::Record& r) { lines << r[bh_nr] + "/" + r[bd_det]; });
        return lines;
    }

    QStringList openLines(const OpenOrderSelection& selection)
    {
        // Ages count from the test clock's date, so the fixed dates in the tests keep their
        // meaning.
        return linesOf(openOrderLines(selection, ctx.clock.today()));
    }
};

TEST_F(PurchasingPrints, AnOrderPrintsEachLineWithItsSupplierTermsAndManufacturersCode)
{
    ctx.db.insert(db::Row(lwpx::table).set(lwpx::lw_cod, "LW1").set(lwpx::lw_oms, "Franco werf"));
    ctx.db.insert(db::Row(bwpx::table).set(bwpx::bw_cod, "BW1").set(bwpx::bw_oms, "30 dagen"));
    // The callback puts two codes on the header, and the print has to turn them into the
    // descriptions inserted above.
    addOrder(1, "L1",
             {{.article = "XVB3G25", .text = "Kabel", .quantity = 100, .price = 1.25_d},
              {.text = "Vrije lijn", .quantity = 2}},
             [](db::Row& h) { h.set(bh_lvw, "LW1").set(bh_bvw, "BW1"); });
    addOrder(2, "L2", {});

    std::vector<QStringList> rows;
    // Town, terms and reference belong to the order and repeat on both rows. The free line has no
    // article, so its manufacturer's code must come back empty instead of the row dropping out.
    ctx.db.each(purchaseOrderPrint(number(1)), [&](const db::Record& r) {
        rows.push_back({r[bd_det], r[bd_oms], r[f_arpx::ar_fabcode], r[lvpx::lv_wpl], r[lwpx::lw_oms], r[bwpx::bw_oms],
                        r[bh_ref]});
    });
    EXPECT_EQ(rows,
              (std::vector<QStringList>{{"000020", "Kabel", "FAB-XVB", "Gent", "Franco werf", "30 dagen", "Werf 1"},
                                        {"000040", "Vrije lijn", "", "Gent", "Franco werf", "30 dagen", "Werf 1"}}));

    // An order without lines prints its header alone; a number without an order prints nothing.
    EXPECT_EQ(linesOf(purchaseOrderPrint(number(2))), QStringList{number(2) + "/"});
    EXPECT_TRUE(ctx.db.rows(purchaseOrderPrint(number(3))).empty());
}

TEST_F(PurchasingPrints, TheOpenListTakesOrdersOfTheAgeAskedForAndNoYoungerOne)
{
    // Today is 15 June: 16 May is 30 days ago.
    addOrder(1, "L1", {{.article = "XVB3G25", .quantity = 10}}, [](db::Row& h) { h.set(bh_datc, QDate(2026, 5, 16)); });
    // 17 May is 29 days ago, one day short, so the two orders sit on either side of the limit.
    addOrder(2, "L1", {{.article = "XVB3G25", .quantity = 10}}, [](db::Row& h) { h.set(bh_datc, QDate(2026, 5, 17)); });
    EXPECT_EQ(openLines({.days = 30}), QStringList{number(1) + "/000020"});
    EXPECT_EQ(openLines({.days = 0}), (QStringList{number(1) + "/000020", number(2) + "/000020"}));
}

TEST_F(PurchasingPrints, TheOpenListLeavesOutClosedAndEmptyLinesAndSelectsKindSupplierAndFreeLines)
{
    addOrder(1, "L1",
             {{.article = "XVB3G25", .quantity = 10},
              {.article = "XVB3G2", .quantity = 10, .closed = true},
              {.article = "XVB3G2", .quantity = 0},
              {.text = "Vrij", .quantity = 3}});
    // Orders 2, 3 and 4 get kinds 1, 2 and 3. Order 1 keeps the kind that addOrder gives it, and
    // the selection of kind 1 has to include it.
    for (int kind = 1; kind <= 3; ++kind)
        addOrder(1 + kind, "L2", {{.article = "XVB3G25", .quantity = 1}},
                 [kind](db::Row& h) { h.set(bh_soort, kind); });

    // By the suppliers' search names: ALFA (L2) before ZWART (L1).
    EXPECT_EQ(openLines({.kind = 1}),
              (QStringList{number(2) + "/000020", number(1) + "/000020", number(1) + "/000080"}));
    EXPECT_EQ(openLines({.kind = 2}), QStringList{number(3) + "/000020"});
    EXPECT_EQ(openLines({.kind = 3}), QStringList{number(4) + "/000020"});
    // Kind 4 takes the three kinds together, still sorted by supplier first and then by order
    // number.
    EXPECT_EQ(openLines({.kind = 4}), (QStringList{number(2) + "/000020", number(3) + "/000020", number(4) + "/000020",
                                                   number(1) + "/000020", number(1) + "/000080"}));
    EXPECT_EQ(openLines({.supplier = "L1", .kind = 4}), (QStringList{number(1) + "/000020", number(1) + "/000080"}));
    EXPECT_EQ(openLines({.kind = 4, .freeLinesOnly = true}), QStringList{number(1) + "/000080"});
}

TEST_F(PurchasingPrints, TheEnquiryNarrowsTheLinesByEachFilledFilter)
{
    addOrder(1, "L1",
             {{.article = "XVB3G25", .quantity = 10, .received = 10, .closed = true},
              {.article = "XVB3G2", .quantity = 10, .received = 12},
              {.text = "Nul", .quantity = 0},
              {.text = "Min", .quantity = -2}});
    addOrder(2, "L2", {{.article = "XVB3G25", .quantity = 8, .received = 3}});
    addOrder(3, "L2", {});

    struct Case {
        EnquiryFilter filter;
        QStringList lines;
    };
    const QString l1 = number(1), l2 = number(2);
    // Filters combine, so supplier L2 with an order of L1 finds nothing. Article XVB3G2 also finds
    // the line with XVB3G25, while the longer code does not find the shorter one.
    for (const Case& c : std::vector<Case>{
             {{}, {l1 + "/000040", l2 + "/000020"}},
             {{.closedToo = true}, {l1 + "/000020", l1 + "/000040", l2 + "/000020"}},
             {{.supplier = "L2"}, {l2 + "/000020"}},
             {{.order = l1}, {l1 + "/000040"}},
             {{.group = "KB", .article = "XVB3G2"}, {l1 + "/000040", l2 + "/000020"}},
             {{.article = "XVB3G25", .closedToo = true}, {l1 + "/000020", l2 + "/000020"}},
             {{.supplier = "L2", .order = l1}, {}},
         })
        EXPECT_EQ(linesOf(purchaseOrderEnquiry(c.filter)), c.lines)
            << c.filter.supplier.toStdString() << c.filter.order.toStdString() << c.filter.article.toStdString();

    // What is still to come, with the article's figures and the supplier's telephone beside it.
    std::vector<std::pair<Decimal, Decimal>> balances;
    // The balances are 10 - 10, 10 - 12 and 8 - 3, in the order of the rows.
    ctx.db.each(purchaseOrderEnquiry({.closedToo = true}), [&](const db::Record& r) {
        balances.emplace_back(r.value(enquiryBalance()).number(), r[f_arpx::ar_ilb]);
        EXPECT_EQ(r[lvpx::lv_tel], "09 123 45 67");
    });
    EXPECT_EQ(balances, (std::vector<std::pair<Decimal, Decimal>>{{0, 5}, {-2, 5}, {5, 5}}));

    // The rows that the enquiry shows and prints.
    db::RowSet shown(cbstcon::table);
    loadPurchaseOrderEnquiry(ctx, {.supplier = "L1"}, shown);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0][cbstcon::bd_saldo], -2);
    EXPECT_EQ(shown[0][cbstcon::ar_fabcode], "FAB-XVB2");
    EXPECT_EQ(shown[0][cbstcon::lv_fax], "09 123 45 68");
    EXPECT_EQ(shown[0][cbstcon::bh_levnaam], "Zwart Kabels");
    // The same row set is loaded again: a load without matches must also remove the row left by
    // the previous one.
    loadPurchaseOrderEnquiry(ctx, {.supplier = "L9"}, shown);
    EXPECT_TRUE(shown.isEmpty());

    // Order 3 has no lines but still counts here, and an empty supplier selects the orders of both
    // suppliers.
    EXPECT_EQ(ctx.db.rows(ordersOfSupplier("L2")).size(), 2);
    EXPECT_EQ(ctx.db.rows(ordersOfSupplier("")).size(), 3);
    EXPECT_TRUE(ctx.db.rows(ordersOfSupplier("L9")).empty());
}

TEST_F(PurchasingPrints, APriceRequestPrintsItsSuppliersAddressReferencesAndWholeQuantities)
{
    // Each supplier has a reference for a different article, so a lookup by article alone would
    // show on the second line of request 1.
    addSupplierReference("L1", "XVB3G25", "ZK-3G25");
    addSupplierReference("L2", "XVB3G2", "ALFA-3G2");
    addRequest(1, "L1", {{"XVB3G25", "Kabel 3G2,5", 2.5_d}, {"XVB3G2", "Kabel 3G2", 2.4_d}});
    addRequest(2, "L9", {{"XVB3G25", "Kabel 3G2,5", 1}});

    const std::vector<PriceRequestLine> lines = priceRequestPrint(ctx, number(1));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].PR_NUMMER, number(1));
    EXPECT_EQ(lines[0].PR_LVNAM, "Zwart Kabels");
    EXPECT_EQ(lines[0].PR_LVWPL, "Gent");
    EXPECT_EQ(lines[0].PR_TEL, "09 123 45 67");
    EXPECT_EQ(lines[0].PR_REF, "ZK-3G25");
    // Quantities print in whole units with halves going up: 2.5 becomes 3 and 2.4 becomes 2.
    EXPECT_EQ(lines[0].PR_AANT, 3);
    EXPECT_EQ(lines[1].PR_REF, "") << "the other supplier's reference is not this one's";
    EXPECT_EQ(lines[1].PR_AANT, 2);

    const std::vector<PriceRequestLine> gone = priceRequestPrint(ctx, number(2));
    // A request whose supplier is not found still prints its line, with the name left blank.
    ASSERT_EQ(gone.size(), 1);
    EXPECT_EQ(gone[0].PR_LVNAM, "");
    EXPECT_EQ(gone[0].PR_ART, "XVB3G25");
    EXPECT_TRUE(priceRequestPrint(ctx, number(3)).empty());
}

} // namespace
} // namespace orbelin::test
