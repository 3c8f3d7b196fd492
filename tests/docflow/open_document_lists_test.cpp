/*
 * Checks the queries behind the lists of deliverable back orders, open invoices and cash on
 * delivery shipments. The functions under test only build a query from a selection; the helpers
 * run it and shorten each joined record to one string, so that a comparison covers the rows and
 * their order together. Tests store orders or documents, then change the stock or the selection
 * and ask again.
 */
#include "docflow/open_document_lists.h"

#include "flow_fixture.h"

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

using testing::ElementsAre;

class OpenDocumentLists : public FlowTest {
protected:
    // Sets the stock to an absolute value, whatever it was before; the reservation of the article
    // is not touched.
    void setStock(const QString& code, const Decimal& stock)
    {
        db::Row row = article(code);
        ctx.db.save(row.set(f_arpx::ar_vor, stock));
    }

    /// Each back order as "customer order article balance".
    QStringList backOrders(const BackOrderSelection& selection)
    {
        QStringList rows;
        // A record joins the order header, which has the customer, with one order line. The
        // balance is written without decimals so that it compares as plain text.
        for (const db::Record& r : ctx.db.records(deliverableBackOrders(selection)))
            rows << r[f_hopx::ho_klt] + " " + r[f_dopx::do_nr] + " " + r[f_dopx::do_art] + " " +
                        r[f_dopx::do_aant].toString(0);
        return rows;
    }

    // Terms other than REM are the default, so that a selection on that payment term finds only
    // the documents that were given it.
    void addDocument(const QString& kind, const QString& number, const QString& customer, QDate date,
                     const QString& terms = "30D")
    {
        using namespace f_hfpx;
        ctx.db.insert(db::Row(f_hfpx::table)
                          .set(hf_doc, kind)
                          .set(hf_nr, number)
                          .set(hf_klt, customer)
                          .set(hf_dat, date)
                          .set(hf_bvw, terms));
    }
    void addDocumentLine(const QString& kind, const QString& number, const QString& line, const QString& article,
                         const Decimal& price)
    {
        using namespace f_dfpx;
        // An empty article makes a text line, without an article group. The section is the same
        // for all lines, so within a document they differ by df_det.
        ctx.db.insert(db::Row(f_dfpx::table)
                          .set(df_doc, kind)
                          .set(df_nr, number)
                          .set(df_rnr, "000020")
                          .set(df_det, line)
                          .set(df_art, article)
                          .set(df_grc, article.isEmpty() ? "" : "KB")
                          .set(df_oms, article.isEmpty() ? "tekst" : "kabel")
                          .set(df_aant, 1)
                          .set(df_vkp, price));
    }

    /// Each row as "kind number line", the line blank for a document without lines.
    QStringList documents(const db::Query& query)
    {
        QStringList rows;
        // A document without lines still gives one record, with an empty df_det; trimming removes
        // the space that would then end the string.
        for (const db::Record& r : ctx.db.records(query))
            rows << (r[f_hfpx::hf_doc] + r[f_hfpx::hf_nr] + " " + r[f_dfpx::df_det]).trimmed();
        return rows;
    }
};

TEST_F(OpenDocumentLists, ABackOrderIsListedWhenTheWholeStockCoversItsBalance)
{
    // The customers and their orders are stored in reverse, so the order of the list must come
    // from the query and not from the order of storing.
    addCustomer("000002");
    addCustomer("000001");
    // Each pair is the balance and the quantity to deliver now. The first line is for article X1,
    // the second for X2.
    addOrder("00000007", "000002", {{5, 0}, {5, 0}});
    addOrder("00000008", "000001", {{5, 0}, {6, 0}});
    setStock("X1", 5);
    setStock("X2", 5);
    // Each line is compared with the whole stock: both lines of 5 on X1 are deliverable.
    EXPECT_THAT(backOrders({}), ElementsAre("000001 00000008 X1 5", "000002 00000007 X1 5", "000002 00000007 X2 5"));
    EXPECT_THAT(backOrders({.list = BackOrderList::PerCustomer}),
                ElementsAre("000001 00000008 X1 5", "000002 00000007 X1 5", "000002 00000007 X2 5"));
    // One less than the balance of 5, so both lines on X1 drop out together.
    setStock("X1", 4);
    EXPECT_THAT(backOrders({}), ElementsAre("000002 00000007 X2 5"));

    // Now the stock covers all four lines, and what is missing below is missing because of the
    // selection alone.
    setStock("X1", 100);
    setStock("X2", 6);
    EXPECT_THAT(backOrders({.group = "KB", .article = "X2"}),
                ElementsAre("000001 00000008 X2 6", "000002 00000007 X2 5"));
    EXPECT_THAT(backOrders({.group = "LA"}), testing::IsEmpty());
    EXPECT_THAT(backOrders({.list = BackOrderList::PerCustomer, .customer = "000001"}),
                ElementsAre("000001 00000008 X1 5", "000001 00000008 X2 6"));
    // The article selection belongs to the list per article alone.
    EXPECT_EQ(backOrders({.list = BackOrderList::PerCustomer, .article = "X2"}).size(), 4);
}

TEST_F(OpenDocumentLists, DeliveredOrdersClosedLinesAndTextLinesAreNeverBackOrders)
{
    addCustomer("000001");
    addOrder("00000007", "000001", {{5, 0}, {5, 0}, {5, 0}});
    addOrder("00000008", "000001", {{5, 0}});
    db::Row closed = orderLine("00000007", 2);
    ctx.db.save(closed.set(f_dopx::do_afboekcode, "J"));
    db::Row text = orderLine("00000007", 3);
    ctx.db.save(text.set(f_dopx::do_art, "").set(f_dopx::do_grc, ""));
    db::Row delivered = *ctx.db.find(f_hopx::tag::order, {"00000008"});
    ctx.db.save(delivered.set(f_hopx::ho_gelev, true));
    EXPECT_THAT(backOrders({}), ElementsAre("000001 00000007 X1 5"));
}

TEST_F(OpenDocumentLists, TheOpenInvoicesListEachDocumentWithItsOwnLines)
{
    addCustomer("000002");
    addCustomer("000001");
    addDocument("F", "00000001", "000001", QDate(2026, 6, 15));
    // Shares its number with the invoice above, so lines have to be matched on kind and number; on
    // the number alone the two would show each other's lines.
    addDocument("K", "00000001", "000001", QDate(2026, 6, 14));
    addDocument("F", "00000002", "000002", QDate(2026, 6, 15), "REM");
    addDocument("F", "00000003", "000001", QDate(2026, 6, 15), "REM");
    addDocumentLine("F", "00000001", "000020", "A", 10);
    addDocumentLine("F", "00000001", "000040", "B", 0);
    addDocumentLine("F", "00000001", "000060", "", 0);
    addDocumentLine("K", "00000001", "000020", "A", 10);
    addDocumentLine("F", "00000002", "000020", "C", 10);

    // By customer name, then number and kind; a document without lines is one row.
    EXPECT_THAT(documents(openInvoices({})), ElementsAre("F00000001 000020", "F00000001 000040", "F00000001 000060",
                                                         "K00000001 000020", "F00000003", "F00000002 000020"));
    EXPECT_THAT(documents(openInvoices({.customer = "000002"})), ElementsAre("F00000002 000020"));
    EXPECT_THAT(documents(openInvoices({.date = QDate(2026, 6, 14)})), ElementsAre("K00000001 000020"));
    // Only the article lines without a selling price.
    EXPECT_THAT(documents(openInvoices({.withoutPrice = true})), ElementsAre("F00000001 000040"));

    // Sorted by number and not by customer, so F00000002 comes before F00000003 here. Without a
    // payment term the document with 30D is listed too.
    EXPECT_THAT(
        documents(cashOnDeliveryShipments({.date = QDate(2026, 6, 15)})),
        ElementsAre("F00000001 000020", "F00000001 000040", "F00000001 000060", "F00000002 000020", "F00000003"));
    EXPECT_THAT(documents(cashOnDeliveryShipments({.date = QDate(2026, 6, 15), .paymentTerm = "REM"})),
                ElementsAre("F00000002 000020", "F00000003"));
    EXPECT_THAT(documents(cashOnDeliveryShipments({.date = QDate(2026, 6, 13)})), testing::IsEmpty());
}

} // namespace
} // namespace orbelin::test
