#include "support/data/child_process.h"
#include "transfer_fixture.h"

#include <QThread>

namespace orbelin::test {
namespace {

/// Transfers of several programs at once, some of which die half-way.
class TransfersAtOnce : public TransferTest {
protected:
    void addDocuments(int first, int count)
    {
        ctx.db.transaction([&] {
            for (int number = first; number < first + count; ++number) {
                addDocument(number % 3 == 0 ? "K" : "F", number,
                            {{.quantity = 1, .price = 10}, {.quantity = 2, .price = Decimal(number), .vatCode = "1"}});
            }
        });
        expected += count;
    }

    static TransferResult runAs(TestFirm& firm, const QString& user,
                                const std::function<void(const QString&)>& afterEach = {})
    {
        TestUser clerk(firm, user);
        return transferToAccounting(clerk.ctx, {"00000001", "99999999", "00000001", "99999999"}, afterEach);
    }

    /// Runs again until nothing is open; a server needs a moment to drop the locks of a program that died.
    void finish()
    {
        for (int tries = 0; tries < 200 && ctx.db.count(db::Query(f_hfpx::table)) > 0; ++tries) {
            transferAll();
            prompt.takeTexts();
            QThread::msleep(20);
        }
    }

    void expectEachBookedOnce()
    {
        EXPECT_EQ(ctx.db.count(db::Query(f_hfpx::table)), 0);
        EXPECT_EQ(ctx.db.count(db::Query(f_dfpx::table)), 0);
        EXPECT_EQ(ctx.db.count(db::Query(f_fhhpx::table)), expected);
        EXPECT_EQ(ctx.db.count(db::Query(f_fhpx::table)), 2 * expected);
        EXPECT_EQ(ctx.db.count(db::Query(hvkd::table)), expected);
        EXPECT_EQ(ctx.db.count(db::Query(hipx::table).where(hipx::hi_lnr == 1)), expected);
        // Five lines each: the customer, two VAT rates, two revenue lines.
        EXPECT_EQ(ctx.db.count(db::Query(hipx::table)), 5 * expected);
    }

    qsizetype expected = 0;
};

TEST_F(TransfersAtOnce, BookEachDocumentOnceAlsoWhenOneIsKilledAndStartedAgain)
{
    addDocuments(1, 40);

    // The first stops dead after ten documents, while it holds the lock of the eleventh.
    ChildProcess first([&](ChildProcess& self) {
        int booked = 0;
        runAs(firm, "ANN", [&](const QString&) {
            if (++booked == 10) {
                self.ready();
                QThread::sleep(60);
            }
        });
    });
    ASSERT_TRUE(first.waitUntilReady());
    ChildProcess second([&](ChildProcess&) { EXPECT_GT(runAs(firm, "BOB").booked.size(), 0); });
    EXPECT_TRUE(second.wait());
    first.kill();
    finish();
    expectEachBookedOnce();

    // Two at once, of which one is killed at some moment, in a transaction or between two.
    addDocuments(41, 60);
    ASSERT_TRUE(killOneOfTwo([&] { runAs(firm, "ANN"); }, [&] { runAs(firm, "BOB"); }, onPostgres() ? 60 : 15));
    finish();
    expectEachBookedOnce();
}

} // namespace
} // namespace orbelin::test
