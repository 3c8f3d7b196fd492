#include "purchasing/purchase_order_purge.h"

#include "platform/db/database.h"
#include "purchasing/purchase_orders.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

using namespace f_bshpx;
using namespace f_bsdpx;

class PurchaseOrderPurge : public FirmTest {
protected:
    struct Line {
        Decimal ordered;
        bool closed;
        QString invoiced;
    };

    /// An order created `age` days before the purge date, with these lines.
    QString order(int age, const std::vector<Line>& lines)
    {
        const QString number = QString::number(++m_orders).rightJustified(8, '0');
        ctx.db.insert(purchaseOrderHeader(ctx, number, std::nullopt).set(bh_datc, purgeDate.addDays(-age)));
        int det = 0;
        for (const Line& line : lines) {
            ctx.db.insert(db::Row(f_bsdpx::table)
                              .set(bd_nr, number)
                              .set(bd_det, QString::number(det += 20).rightJustified(6, '0'))
                              .set(bd_aant, line.ordered)
                              .set(bd_annul, line.closed)
                              .set(bd_facstat, line.invoiced));
        }
        return number;
    }

    bool exists(const QString& number) { return ctx.db.exists(db::Query(f_bshpx::table).where(bh_nr == number)); }
    qint64 lines(const QString& number) { return ctx.db.count(db::Query(f_bsdpx::table).where(bd_nr == number)); }

    const QDate purgeDate{2026, 3, 15};
    int m_orders = 0;
};

TEST_F(PurchaseOrderPurge, OnlyFinishedOrdersOnOrBeforeTheDateGo)
{
    struct Case {
        const char* what;
        int age;
        std::vector<Line> lines;
        bool goes;
    };
    const std::vector<Case> cases{
        {"closed and invoiced, made on the day", 0, {{10, true, "F"}, {5, true, "F"}}, true},
        {"closed and invoiced, made a day later", -1, {{10, true, "F"}}, false},
        {"without lines", 30, {}, true},
        {"closed but one not invoiced", 30, {{10, true, "F"}, {5, true, ""}}, false},
        {"open without quantity, invoiced", 30, {{0, false, "F"}}, true},
        {"open with a quantity, invoiced", 30, {{3, false, "F"}}, false},
    };
    std::vector<QString> numbers;
    for (const Case& c : cases)
        numbers.push_back(order(c.age, c.lines));

    EXPECT_EQ(purgePurchaseOrders(ctx, purgeDate), 3);
    for (size_t at = 0; at < cases.size(); ++at) {
        EXPECT_EQ(exists(numbers[at]), !cases[at].goes) << cases[at].what;
        EXPECT_EQ(lines(numbers[at]) == 0, cases[at].goes || cases[at].lines.empty()) << cases[at].what;
    }
    // A purged number stays taken.
    EXPECT_TRUE(ctx.db.isDeleted(f_bshpx::tag::bhnr, {numbers[2]}));
}

TEST_F(PurchaseOrderPurge, AnOrderThatSomeoneEditsStaysWithoutAWord)
{
    const QString edited = order(30, {});
    const QString idle = order(30, {});
    TestUser bob(firm, "BOB");
    const db::EditLock lock = bob.ctx.db.tryLock(*bob.ctx.db.find(f_bshpx::tag::bhnr, {edited}));
    ASSERT_TRUE(lock);

    EXPECT_EQ(purgePurchaseOrders(ctx, purgeDate), 1);
    EXPECT_TRUE(exists(edited));
    EXPECT_FALSE(exists(idle));
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(PurchaseOrderPurge, ItProposesSixtyDaysBack)
{
    firm.clock.fix(QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
    EXPECT_EQ(proposedPurgeDate(ctx), QDate(2026, 1, 14));
    firm.clock.fix(QDateTime(QDate(2028, 3, 15), QTime(9, 0)));
    EXPECT_EQ(proposedPurgeDate(ctx), QDate(2028, 1, 15));
}

} // namespace
} // namespace orbelin::test
