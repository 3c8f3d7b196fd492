/*
 * Checks which lines of delivery notes and sales orders the open document queries select, and in
 * what order. The tests enter documents through the flow fixture, change single fields so that a
 * line or a whole document falls outside one rule, and then run the query. Results become short
 * strings of document number and line or article, so that one comparison covers both the selection
 * and the order. A document has to be entered before it is changed, because the changes start from
 * the stored row.
 */
#include "statistics/open_documents.h"

#include "docflow/flow_fixture.h"

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class OpenDocuments : public FlowTest {
protected:
    /// Each note line as "note line".
    QStringList noteLines(const OpenNoteSelection& selection)
    {
        QStringList rows;
        for (const db::Record& r : ctx.db.records(openDeliveryNoteLines(selection)))
            rows << r[f_dlpx::dl_nrl] + " " + r[f_dlpx::dl_det];
        return rows;
    }

    /// Each order line as "order line".
    QStringList lines(const db::Query& query)
    {
        QStringList rows;
        for (const db::Record& r : ctx.db.records(query))
            rows << r[f_hopx::ho_nr] + " " + r[f_dopx::do_art];
        return rows;
    }

    // The order must exist, as the row found is used at once. Both fields are written, so a call
    // without direct also turns direct delivery off.
    void setOrder(const QString& number, QDate date, bool direct = false)
    {
        db::Row order = *ctx.db.find(f_hopx::tag::order, {number});
        ctx.db.save(order.set(f_hopx::ho_dat, date).set(f_hopx::ho_direct, direct));
    }
};

TEST_F(OpenDocuments, TheFrequencyTakesTheCustomersThatBelongToIt)
{
    addCustomer("000003", "M"); // named "Klant 000003": the names sort the customers
    addCustomer("000002", "H");
    addCustomer("000001", "W");
    addNote("00000001", "000001");
    addNote("00000002", "000002");
    addNote("00000003", "000003");
    addNote("00000004", "000009"); // the customer is gone: the line still prints, last, without a name

    // H takes the W customers as well, while W takes only its own; the M customer is in neither. A
    // frequency that is empty or not given sets no limit. Customer and frequency must both hold:
    // 000002 is an H customer, so asking for it with W gives nothing.
    const struct {
        OpenNoteSelection selection;
        QStringList notes;
    } cases[] = {
        {{}, {"00000004 000020", "00000001 000020", "00000002 000020", "00000003 000020"}},
        {{.frequency = ""}, {"00000004 000020", "00000001 000020", "00000002 000020", "00000003 000020"}},
        {{.frequency = "W"}, {"00000001 000020"}},
        {{.frequency = "H"}, {"00000001 000020", "00000002 000020"}},
        {{.customer = "000002", .frequency = "H"}, {"00000002 000020"}},
        {{.customer = "000002", .frequency = "W"}, {}},
        {{.customer = "000003"}, {"00000003 000020"}},
    };
    for (const auto& [selection, notes] : cases) {
        QStringList expected = notes;
        QStringList listed = noteLines(selection);
        // A missing customer has no name; where the engine puts the empty name first or last is its own.
        if (listed.size() == 4 && listed.last().startsWith("00000004"))
            listed.move(3, 0);
        EXPECT_EQ(listed, expected) << selection.customer.toStdString() << "/" << selection.frequency.toStdString();
    }
}

TEST_F(OpenDocuments, OnlyQuantityLinesOfNotesNotYetTakenOver)
{
    addCustomer("000001");
    addNote("00000001", "000001", 2);
    // Quantity 0 keeps this text line out of both lists. Line codes are the line number times 20,
    // so it is 000060 that is missing from the expected rows.
    addNoteLine("00000001", 3, 0, 0, "tekstlijn");
    // Has a quantity and a description, so with its price set to 0 it is the one line that
    // withoutPrice must find.
    db::Row free = addNoteLine("00000001", 4, 1, 0, "gratis staal");
    ctx.db.save(free.set(f_dlpx::dl_vkp, 0));
    // Neither price nor description: still an open line, as 000100, but not one that lacks a
    // price.
    db::Row blank = addNoteLine("00000001", 5, 1, 0, "");
    ctx.db.save(blank.set(f_dlpx::dl_vkp, 0));
    addNote("00000002", "000001");
    db::Row taken = *note("00000002");
    // The flag on the note takes its lines out, whatever the lines themselves say.
    ctx.db.save(taken.set(f_hlpx::hl_gelev, true));

    EXPECT_THAT(noteLines({}), ElementsAre("00000001 000020", "00000001 000040", "00000001 000080", "00000001 000100"));
    // Without a selling price: only the line with a quantity and a description.
    EXPECT_THAT(noteLines({.withoutPrice = true}), ElementsAre("00000001 000080"));
}

TEST_F(OpenDocuments, OpenOrderLinesByAgeDirectDeliveryAndWarehouseSlip)
{
    const QDate today(2026, 6, 15);
    addCustomer("000001");
    // Three lines for three cases: the first stays as it is, the second goes on a slip and the
    // third is closed. With one line in each of the other four orders, the customer has 3 + 4 = 7
    // lines.
    addOrder("00000001", "000001", {{5, 0}, {5, 0}, {5, 0}});
    addOrder("00000002", "000001", {{5, 0}});
    addOrder("00000003", "000001", {{5, 0}});
    addOrder("00000004", "000001", {{5, 0}});
    addOrder("00000005", "000001", {{5, 0}});
    setOrder("00000001", today.addDays(-10));
    setOrder("00000002", today.addDays(-9), true);
    setOrder("00000003", today);
    // Too new for the open order lines, which end at today. The balance list takes no date and
    // does show this order.
    setOrder("00000004", today.addDays(1));
    setOrder("00000005", today.addDays(-30));
    db::Row delivered = *ctx.db.find(f_hopx::tag::order, {"00000005"});
    ctx.db.save(delivered.set(f_hopx::ho_gelev, true));
    db::Row onSlip = orderLine("00000001", 2);
    ctx.db.save(onSlip.set(f_dopx::do_magnr, "00000012"));
    db::Row closed = orderLine("00000001", 3);
    // Closes a single line, while its order stays open and keeps listing the other two.
    ctx.db.save(closed.set(f_dopx::do_afboekcode, "J"));

    // An order counts from exactly 10 days on: the first is 10 days old and the second 9. The
    // fifth, at 30 days, is old enough but marked as delivered.
    EXPECT_THAT(lines(openOrderLines({.days = 10, .today = today})), ElementsAre("00000001 X1", "00000001 X2"));
    // Without a number of days, an order dated today is already in.
    EXPECT_THAT(lines(openOrderLines({.today = today})),
                ElementsAre("00000001 X1", "00000001 X2", "00000002 X1", "00000003 X1"));
    EXPECT_THAT(lines(openOrderLines({.directOnly = true, .today = today})), ElementsAre("00000002 X1"));
    EXPECT_THAT(lines(openOrderLines({.customer = "000002", .today = today})), IsEmpty());

    // The balance list leaves out what is on a warehouse slip; neither lists a closed line.
    EXPECT_THAT(lines(orderBalanceLines()), ElementsAre("00000001 X1", "00000002 X1", "00000003 X1", "00000004 X1"));

    // A customer's orders, delivered or not, with every line.
    EXPECT_EQ(lines(customerOrders("000001")).size(), 7);
    EXPECT_THAT(lines(customerOrders("000002")), IsEmpty());
}

TEST_F(OpenDocuments, AnOpenOrderLineCarriesItsCustomerCurrencyAndArticle)
{
    addCustomer("000001");
    addOrder("00000001", "000001", {{5, 0}, {3, 0}});
    db::Row gone = orderLine("00000001", 2);
    // No article has this code, so the query must keep an order line even when it finds no article
    // for it.
    ctx.db.save(gone.set(f_dopx::do_art, "WEG"));
    db::Row stocked = article("X1");
    ctx.db.save(stocked.set(f_arpx::ar_vor2, 7).set(f_arpx::ar_fabcode, "FAB-1"));
    const std::vector<db::Record> rows = ctx.db.records(openOrderLines({.today = QDate(2026, 6, 15)}));
    ASSERT_EQ(rows.size(), 2) << "a line whose article is gone still prints";
    EXPECT_EQ(rows[0][klpx::kl_nam], "Klant 000001");
    EXPECT_EQ(rows[0][f_arpx::ar_vor2], Decimal(7));
    EXPECT_EQ(rows[0][f_arpx::ar_fabcode], "FAB-1");
    EXPECT_EQ(rows[1][f_dopx::do_art], "WEG");
    // Article fields of a line without an article read as empty text.
    EXPECT_EQ(rows[1][f_arpx::ar_fabcode], "");
}

} // namespace
} // namespace orbelin::test
