#include "docflow/invoicing.h"

#include "flow_fixture.h"
#include "support/data/child_process.h"

#include <QThread>

namespace orbelin::test {
namespace {

using namespace f_hlpx;

/// Invoicing runs of several programs at once, some of which die half-way.
class InvoicingRunsAtOnce : public FlowTest {
protected:
    /// Customers with two notes each, at two delivery addresses, so two invoices each.
    void addNotes(int firstCustomer, int customers)
    {
        ctx.db.transaction([&] {
            for (int customer = firstCustomer; customer < firstCustomer + customers; ++customer) {
                const QString code = NullLead(Decimal(customer), 6);
                addCustomer(code);
                for (const QString address : {"000001", "000002"}) {
                    db::Row note = addNote(NullLead(Decimal(customer), 6) + address.right(2), code, 3);
                    note.set(hl_levad, address);
                    ctx.db.save(note);
                    expected += 3;
                }
            }
        });
    }

    static InvoicingRunResult runAs(TestFirm& firm, const QString& user, const AfterCommit& print = {})
    {
        TestUser clerk(firm, user);
        return invoiceDeliveryNotes(clerk.ctx, {.invoiceDate = QDate(2026, 6, 30), .print = print});
    }

    /// Runs again until no note is left; a server needs a moment to drop the locks of a program that died.
    void finish()
    {
        for (int tries = 0; tries < 200 && ctx.db.count(db::Query(f_hlpx::table)) > 0; ++tries) {
            invoiceDeliveryNotes(ctx, {.invoiceDate = QDate(2026, 6, 30)});
            prompt.takeTexts();
            QThread::msleep(20);
        }
    }

    void expectEveryNoteBilledOnceWithoutGaps()
    {
        EXPECT_EQ(ctx.db.count(db::Query(f_hlpx::table)), 0);
        EXPECT_EQ(ctx.db.count(db::Query(f_dlpx::table)), 0);
        const QStringList billed = billedNotes();
        EXPECT_EQ(billed.size(), expected);
        EXPECT_EQ(QSet<QString>(billed.begin(), billed.end()).size(), expected);
        EXPECT_EQ(ctx.db.count(db::Query(ordhist::table)), expected);

        const std::vector<db::Row> made = invoices();
        for (std::size_t at = 0; at < made.size(); ++at) {
            EXPECT_EQ(made[at][f_hfpx::hf_nr], NullLead(Decimal(qint64(at + 1)), 8));
            EXPECT_EQ(invoiceLines(made[at][f_hfpx::hf_nr]).size(), 5) << made[at][f_hfpx::hf_nr].toStdString();
        }
    }

    qsizetype expected = 0;
};

TEST_F(InvoicingRunsAtOnce, BillEveryNoteOnceAlsoWhenOneIsKilledAndStartedAgain)
{
    addNotes(1, 30);

    // The first run stops dead after ten invoices, in the middle of a customer whose second note it holds.
    ChildProcess first([&](ChildProcess& self) {
        int made = 0;
        runAs(firm, "ANN", [&](const QString&) {
            if (++made == 11) {
                self.ready();
                QThread::sleep(60);
            }
        });
    });
    ASSERT_TRUE(first.waitUntilReady());
    ChildProcess second([&](ChildProcess&) { EXPECT_GT(runAs(firm, "BOB").invoices.size(), 0); });
    EXPECT_TRUE(second.wait());
    first.kill();
    finish();
    expectEveryNoteBilledOnceWithoutGaps();

    // Two runs at once, of which one is killed at some moment, in a transaction or between two.
    addNotes(31, 40);
    ASSERT_TRUE(killOneOfTwo([&] { runAs(firm, "ANN"); }, [&] { runAs(firm, "BOB"); }, onPostgres() ? 60 : 15));
    finish();
    expectEveryNoteBilledOnceWithoutGaps();
}

} // namespace
} // namespace orbelin::test
