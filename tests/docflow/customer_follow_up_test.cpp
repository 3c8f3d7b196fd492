/*
 * Checks three read-only views for a customer: the list of quoted lines, the follow-up that mixes
 * deliveries with open order balances, and the stock figures of an article. Quotes and history are
 * inserted directly, while orders and articles come from FlowTest. Follow-up tests go through
 * followUp(), which refills one shared m_followUp and flattens its rows to strings, so that order,
 * filtering and figures are compared in one go. Row order is part of what is expected.
 */
#include "docflow/customer_follow_up.h"

#include "flow_fixture.h"
#include "schema/f_ofdpx.h"
#include "schema/f_ofhpx.h"
#include "schema/mntpx.h"

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Customer 000001 is the one looked at; 000002 exists so that tests can show that another
// customer's documents stay out.
class CustomerFollowUp : public FlowTest {
protected:
    CustomerFollowUp()
    {
        addCustomer("000001");
        addCustomer("000002");
    }

    // `currency` is the code of a currency record, such as "000001", not its name; the
    // consultation looks up the name "EUR".
    void addQuote(const QString& number, const QString& customer, const QString& currency)
    {
        using namespace f_ofhpx;
        ctx.db.insert(db::Row(f_ofhpx::table).set(oh_nr, number).set(oh_klt, customer).set(oh_mnt, currency));
    }
    // An empty article makes a text line, with the group left blank as well. `line` is the full
    // six-digit code, not a position as in addHistory's neighbours for orders.
    void addQuoteLine(const QString& quote, const QString& line, const QString& article, const Decimal& price,
                      const Decimal& discount)
    {
        using namespace f_ofdpx;
        ctx.db.insert(db::Row(f_ofdpx::table)
                          .set(od_nr, quote)
                          .set(od_rnr, "000020")
                          .set(od_lnr, line)
                          .set(od_grc, article.isEmpty() ? "" : "KB")
                          .set(od_art, article)
                          .set(od_oms, "kabel " + article)
                          .set(od_vkp, price)
                          .set(od_kort, discount));
    }

    /// A history row of a delivery or an invoice of the customer's order.
    void addHistory(const QString& order, const QString& article, QDate date, const QString& note,
                    const QString& invoice = {}, const QString& group = "KB")
    {
        using namespace ordhist;
        ctx.db.insert(db::Row(ordhist::table)
                          .set(or_order, order)
                          .set(or_klant, "000001")
                          .set(or_grc, article.isEmpty() ? "" : group)
                          .set(or_art, article)
                          .set(or_oms, "geleverd " + article)
                          .set(or_aantal, 2)
                          .set(or_datum, date)
                          .set(or_levbon, note)
                          .set(or_dok, invoice.isEmpty() ? "" : "F")
                          .set(or_factuur, invoice));
    }

    // Changes a stored order line that addOrder has made. The line must exist, since orderLine
    // gives a blank row for one that does not.
    void setLine(const QString& order, int at, const std::function<void(db::Row&)>& change)
    {
        db::Row line = orderLine(order, at);
        change(line);
        ctx.db.save(line);
    }

    /// Each row as "order group/article quantity balance note invoice slip".
    QStringList followUp(FollowUpSelection selection)
    {
        // The customer is overwritten here, so a test sets just the other limits. The filled
        // m_followUp stays available afterwards for isDelivery checks.
        selection.customer = "000001";
        m_followUp.fill(ctx, selection);
        QStringList rows;
        const OrderFollowUp& f = m_followUp;
        // Blank columns vanish through simplified(), so a last number may be a note, an invoice or
        // a warehouse slip: "KB/X1 2 0 00000022" ends in an invoice, "KB/X4 3 3 00000031" in a
        // slip. A text line shows "/" for its empty group and article.
        for (const db::Row& row : m_followUp.rows())
            rows << QStringList{row.value(f.Order).text(),
                                row.value(f.Groep).text() + "/" + row.value(f.Art).text(),
                                row.value(f.Aantal).number().toString(0),
                                row.value(f.Saldo).number().toString(0),
                                row.value(f.Levbon).text(),
                                row.value(f.Factuur).text(),
                                row.value(f.Magbon).text()}
                        .join(' ')
                        .simplified();
        return rows;
    }

    OrderFollowUp m_followUp;
};

TEST_F(CustomerFollowUp, TheConsultationListsEveryQuotedLineOfTheCustomerWithItsCurrency)
{
    using namespace mntpx;
    ctx.db.insert(db::Row(mntpx::table).set(mt_cod, "000001").set(mt_munt, "EUR"));
    addQuote("00000002", "000001", "000001");
    // Currency "000099" has no record. This quote is also added after 00000002, so the expected
    // list proves sorting by number; the lines of 00000002 are likewise added out of order.
    addQuote("00000001", "000001", "000099");
    addQuote("00000003", "000002", "000001");
    addQuoteLine("00000002", "000040", "B", 100, 12.5_d);
    addQuoteLine("00000002", "000020", "A", 20, 0);
    addQuoteLine("00000002", "000060", "", 0, 0);
    addQuoteLine("00000001", "000020", "C", 5, 0);
    addQuoteLine("00000003", "000020", "D", 7, 0);

    QuoteConsultation quotes;
    quotes.fill(ctx, "000001");
    QStringList rows;
    for (const db::Row& row : quotes.rows())
        rows << (row.value(quotes.Offerte).text() + " " + row.value(quotes.Art).text() + " " +
                 row.value(quotes.Oms).text() + " " + row.value(quotes.Munt).text())
                    .simplified();
    // An unknown currency is blank; text lines are listed; the other customer's quote is not.
    EXPECT_THAT(rows, ElementsAre("00000001 C KABEL C", "00000002 A KABEL A EUR", "00000002 B KABEL B EUR",
                                  "00000002 KABEL EUR"));
    // Row 2 is article B at 100 with 12.5 discount: 100 - 12.5 = 87.500.
    EXPECT_EQ(quoteNetPrice(quotes.rows()[2].value(quotes.Vkp).number(), quotes.rows()[2].value(quotes.Kort).number())
                  .toString(3),
              "87.500");

    // An empty customer code must clear the rows left by the previous fill, not list every quote.
    quotes.fill(ctx, "");
    EXPECT_TRUE(quotes.rows().isEmpty());
}

TEST_F(CustomerFollowUp, DeliveriesAndTheOpenBalanceOfALineStandTogether)
{
    // Line 1 ordered 10: 6 delivered on two notes, one of them invoiced, 4 open. Line 2 closed after a delivery,
    // line 3 fully delivered, line 4 open on a warehouse slip.
    addOrder("00000007", "000001", {{4, 0}, {5, 0}, {0, 0}, {3, 0}});
    // addOrder stores the 4 as the balance still open, so 6 delivered makes the row show 4 + 6 =
    // 10 ordered and 4 open.
    setLine("00000007", 1, [](db::Row& l) { l.set(f_dopx::do_gelev, 6); });
    // The line still has a balance of 5, but code "J" closes it, so only its delivery is listed.
    setLine("00000007", 2, [](db::Row& l) { l.set(f_dopx::do_afboekcode, "J"); });
    setLine("00000007", 4, [](db::Row& l) { l.set(f_dopx::do_magnr, "00000031"); });
    addHistory("00000007", "X1", QDate(2026, 6, 10), "00000011", "00000021");
    addHistory("00000007", "X1", QDate(2026, 6, 12), "00000012");
    addHistory("00000007", "X2", QDate(2026, 6, 11), "00000013");
    addHistory("00000007", "X3", QDate(2026, 6, 11), "00000014");
    // A delivery note line that came from no order sorts first; an open balance, without note, before the notes of
    // its article.
    addHistory("", "Z9", QDate(2026, 6, 14), "00000015");
    // Invoiced straight from the order, without a note: the history comes before the open balance of equal key.
    addHistory("00000007", "X1", QDate(2026, 6, 13), "", "00000022");
    // Within order and article the note number decides, not the date: the invoice of 13 June
    // without a note precedes the notes of 10 and 12 June. The order is dated 1 June itself, so
    // the start date is inclusive.
    EXPECT_THAT(followUp({.from = QDate(2026, 6, 1)}),
                ElementsAre("KB/Z9 2 0 00000015", "00000007 KB/X1 2 0 00000022", "00000007 KB/X1 10 4",
                            "00000007 KB/X1 2 0 00000011 00000021", "00000007 KB/X1 2 0 00000012",
                            "00000007 KB/X2 2 0 00000013", "00000007 KB/X3 2 0 00000014",
                            "00000007 KB/X4 3 3 00000031"));
    // Rows 1 to 3 all belong to article X1: an invoiced delivery, the open balance, and a delivery
    // on a note. isDelivery has to tell them apart although the first two both lack a note.
    EXPECT_TRUE(m_followUp.isDelivery(m_followUp.rows()[1]));
    EXPECT_FALSE(m_followUp.isDelivery(m_followUp.rows()[2]));
    EXPECT_TRUE(m_followUp.isDelivery(m_followUp.rows()[3]));
}

TEST_F(CustomerFollowUp, TheSelectionsLimitHistoryAndOpenLinesAlike)
{
    addOrder("00000007", "000001", {{4, 0}}); // dated 1 June
    addOrder("00000008", "000002", {{4, 0}}); // another customer
    addArticle("1234");
    // With no limits five rows are expected: these four history rows and the open line of order 7.
    // Order 8 belongs to customer 000002.
    addHistory("00000005", "X1", QDate(2026, 5, 20), "00000010");
    addHistory("00000007", "X1", QDate(2026, 6, 2), "00000011");
    addHistory("00000007", "1234", QDate(2026, 6, 3), "00000012");
    addHistory("00000007", "", QDate(2026, 6, 3), "00000012");

    // A blank start date shows everything; the order before the start date goes with all its open lines.
    EXPECT_EQ(followUp({}).size(), 5);
    // History is held against its own date and an open line against the date of its order. Order 7
    // of 1 June therefore loses its open 4 but keeps its deliveries of 2 and 3 June.
    EXPECT_THAT(followUp({.from = QDate(2026, 6, 2)}),
                ElementsAre("00000007 / 2 0 00000012", "00000007 KB/1234 2 0 00000012", "00000007 KB/X1 2 0 00000011"));
    // A group drops the text lines; an article without group does not count; codes compare whole.
    EXPECT_EQ(followUp({.group = "KB", .from = QDate(2026, 6, 2)}).size(), 2);
    // Without a group the article "123" is ignored, which leaves the same three rows as the date
    // alone.
    EXPECT_EQ(followUp({.article = "123", .from = QDate(2026, 6, 2)}).size(), 3);
    EXPECT_THAT(followUp({.group = "KB", .article = "123"}), IsEmpty());
    // Spaces around the code are trimmed before the comparison.
    EXPECT_THAT(followUp({.group = "KB", .article = " 1234 "}), ElementsAre("00000007 KB/1234 2 0 00000012"));
    EXPECT_THAT(followUp({.group = "LA", .article = "1234"}), IsEmpty());
    EXPECT_THAT(followUp({.group = "KB", .article = "X1"}),
                ElementsAre("00000005 KB/X1 2 0 00000010", "00000007 KB/X1 4 4", "00000007 KB/X1 2 0 00000011"));
}

TEST_F(CustomerFollowUp, TheStockFiguresAreWholeNumbersAndZeroForAnUnknownArticle)
{
    addArticle("A", 12);
    addArticle("B", 11.6_d);
    db::Row a = article("A");
    ctx.db.save(a.set(f_arpx::ar_vor2, 3).set(f_arpx::ar_ilb, 7.4_d).set(f_arpx::ar_ibo, 2));
    const StockPosition both = stockPosition(ctx, "KB", "A");
    // The second stock ar_vor2 is appended after a plus sign; article B, which has none, shows a
    // single number.
    EXPECT_EQ(both.stock, "12+3");
    // Figures are rounded, not cut off: 7.4 gives 7 here and 11.6 gives "12" for article B.
    EXPECT_EQ(both.onOrder, 7);
    EXPECT_EQ(both.reserved, 2);
    EXPECT_EQ(stockPosition(ctx, "KB", "B").stock, "12");
    const StockPosition unknown = stockPosition(ctx, "KB", "GONE");
    EXPECT_EQ(unknown.stock, "0");
    EXPECT_EQ(unknown.onOrder, 0);
    EXPECT_EQ(stockPosition(ctx, "", "").stock, "0");
}

} // namespace
} // namespace orbelin::test
