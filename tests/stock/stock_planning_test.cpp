#include "stock/inventory.h"
#include "stock/inventory_comparison.h"
#include "stock/minimum_stock.h"

#include "platform/db/database.h"
#include "schema/f_arpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_grpx.h"
#include "schema/f_ivdpx.h"
#include "schema/f_ivhpx.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

class StockPlanning : public EmptyFirmTest {
protected:
    void addGroup(const QString& code, const Decimal& rotation)
    {
        using namespace f_grpx;
        ctx.db.insert(db::Row(f_grpx::table).set(gr_cod, code).set(gr_oms, "Groep " + code).set(gr_rotatie, rotation));
    }

    void addArticle(const QString& group, const QString& code, const Decimal& rotation = 0)
    {
        using namespace f_arpx;
        ctx.db.insert(db::Row(f_arpx::table)
                          .set(ar_grc, group)
                          .set(ar_cod, code)
                          .set(ar_omn, "Kabel " + code)
                          .set(ar_rotatie, rotation)
                          .set(ar_min, Decimal(7)));
    }

    void sold(const QString& group, const QString& code, const QDate& date, const Decimal& quantity,
              const QString& kind = "F")
    {
        using namespace f_fhpx;
        ctx.db.insert(db::Row(f_fhpx::table)
                          .set(fh_dok, kind)
                          .set(fh_nrf, QString::number(++m_invoices))
                          .set(fh_gro, group)
                          .set(fh_art, code)
                          .set(fh_dat, date)
                          .set(fh_aan, quantity));
    }

    QStringList proposal(const MinimumStockPeriod& period, const QString& group = {})
    {
        QStringList rows;
        for (const MinimumStockRow& row : minimumStockProposal(ctx, period, group))
            rows << QString("%1/%2 %3x%4=%5 (%6) %7")
                        .arg(row.groep, row.artikel, row.aantal.toString(), row.rotatie.toString(),
                             row.minStock.toString(), row.artmin.toString(), row.groepsOms);
        return rows;
    }

private:
    int m_invoices = 0;
};

TEST_F(StockPlanning, ThePeriodRunsAYearToTheEndOfTheMonthBeforeTheStart)
{
    EXPECT_EQ(minimumStockPeriod(QDate(2026, 12, 21)).from, QDate(2025, 12, 1));
    EXPECT_EQ(minimumStockPeriod(QDate(2026, 12, 21)).to, QDate(2026, 11, 30));
    EXPECT_EQ(minimumStockPeriod(QDate(2027, 1, 15)).from, QDate(2026, 1, 1));
    EXPECT_EQ(minimumStockPeriod(QDate(2027, 1, 15)).to, QDate(2026, 12, 31));
    EXPECT_EQ(minimumStockPeriodEnd(QDate(2026, 3, 15)), QDate(2027, 2, 28));
    EXPECT_EQ(minimumStockPeriodEnd(QDate(2027, 3, 31)), QDate(2028, 2, 29));
}

TEST_F(StockPlanning, TheMinimumIsWhatSoldNetInThePeriodIncludingItsLastDayTimesTheRotationOverTwelve)
{
    addGroup("AA", 0);
    addGroup("KB", 3);
    addArticle("KB", "C1");
    addArticle("KB", "C2", 6);
    addArticle("KB", "C3");
    addArticle("KB", "C4");
    addArticle("AA", "C5");
    addArticle("XX", "C6", 6);
    const MinimumStockPeriod period{QDate(2026, 1, 1), QDate(2026, 6, 30)};
    sold("KB", "C1", QDate(2026, 1, 1), 60);
    sold("KB", "C1", QDate(2026, 6, 30), 40);
    sold("KB", "C1", QDate(2026, 3, 3), 20, "K");
    sold("KB", "C1", QDate(2025, 12, 31), 1000);
    sold("KB", "C1", QDate(2026, 7, 1), 1000);
    sold("KB", "C2", QDate(2026, 2, 1), 5);
    sold("KB", "C2", QDate(2026, 2, 2), 9, "K");
    sold("KB", "C3", QDate(2026, 2, 1), 5);
    sold("KB", "C3", QDate(2026, 2, 2), 5, "K");
    sold("AA", "C5", QDate(2026, 2, 1), 5);
    sold("XX", "C6", QDate(2026, 2, 1), 5);
    // Six months still divide by 12; the group's rotation stands in for the article's 0.
    EXPECT_EQ(proposal(period), (QStringList{"KB/C1 80x3=20 (7) Groep KB", "KB/C2 -4x6=-2 (7) Groep KB"}));
    EXPECT_EQ(proposal(period, "AA"), QStringList{});
    const MinimumStockPeriod inner{QDate(2026, 1, 2), QDate(2026, 6, 29)};
    EXPECT_EQ(proposal(inner, "KB"), (QStringList{"KB/C1 -20x3=-5 (7) Groep KB", "KB/C2 -4x6=-2 (7) Groep KB"}));
}

TEST_F(StockPlanning, TheComparisonValuesEachGroupOfTheLastCountWithSetWAndTheOneBeforeWithSetB)
{
    EXPECT_TRUE(compareInventories(ctx).groups.empty());
    EXPECT_FALSE(compareInventories(ctx).datum1.isValid());

    addGroup("KB", 0);
    const auto addCount = [&](const QDate& date, const QString& link) {
        using namespace f_ivhpx;
        ctx.db.insert(db::Row(f_ivhpx::table).set(ivh_link, link).set(ivh_dat, date).set(ivh_tijd, "08:00:00"));
    };
    const auto addLine = [&](const QString& link, const QString& group, const QString& art, const Decimal& quantity,
                             const Decimal& price, const Decimal& quantityW, const Decimal& priceW) {
        using namespace f_ivdpx;
        ctx.db.insert(db::Row(f_ivdpx::table)
                          .set(ivd_link, link)
                          .set(ivd_grc, group)
                          .set(ivd_art, art)
                          .set(ivd_aant, quantity)
                          .set(ivd_akp, price)
                          .set(ivd_waant, quantityW)
                          .set(ivd_wakp, priceW));
    };
    const auto rows = [&] {
        const InventoryComparison comparison = compareInventories(ctx);
        QStringList all{comparison.datum1.toString("dd.MM") + '/' + comparison.datum2.toString("dd.MM")};
        for (const InventoryComparison::Group& group : comparison.groups)
            all << group.groep + ' ' + group.groepsOms + ' ' + group.waarde1.toString() + '/' +
                       group.waarde2.toString();
        return all;
    };

    addCount(QDate(2026, 3, 1), "_A");
    addLine("_A", "KB", "C1", 2, 1.5_d, 4, 2);
    addLine("_A", "KB", "C2", 1, 10, 0, 99);
    addLine("_A", "ZZ", "C3", 0, 99, 1, 5);
    EXPECT_EQ(rows(), (QStringList{"01.03/01.03", "KB Groep KB 8/13", "ZZ  5/0"}));

    addCount(QDate(2026, 1, 1), "_OLD");
    addLine("_OLD", "AA", "C1", 100, 1, 100, 1);
    addCount(QDate(2026, 5, 1), "_B");
    addLine("_B", "KB", "C1", 1, 1, 3, 2);
    addLine("_B", "KB", "C9", 1, 1, 1, 0.25_d);
    addLine("_B", "BB", "C9", 0, 0, 1, 1);
    EXPECT_EQ(rows(), (QStringList{"01.05/01.03", "BB  1/0", "KB Groep KB 6.25/13"}));
}

} // namespace
} // namespace orbelin::test
