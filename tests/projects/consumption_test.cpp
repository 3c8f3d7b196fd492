#include "projects/consumption.h"

#include "platform/db/database.h"
#include "schema/f_sarpx.h"
#include "schema/f_vbrpx.h"
#include "schema/koersen.h"
#include "schema/mntpx.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

using namespace f_sarpx;

struct Part {
    QString article;
    Decimal quantity;
    Decimal price;
    QString link = {};
    QString reference = {};
    QString currency = {};
    QString text = {};
};

class Consumption : public EmptyFirmTest {
protected:
    void compose(const QString& composition, std::initializer_list<Part> parts)
    {
        for (const Part& part : parts) {
            ctx.db.insert(db::Row(f_sarpx::table)
                              .set(sar_cod, composition)
                              .set(sar_lnr, QString::number(++m_line).rightJustified(6, '0'))
                              .set(sar_grc, part.article.isEmpty() ? QString() : "A1")
                              .set(sar_art, part.article)
                              .set(sar_trefcode, part.reference)
                              .set(sar_link, part.link)
                              .set(sar_aant, part.quantity)
                              .set(sar_akp, part.price)
                              .set(sar_munt, part.currency)
                              .set(sar_omn, part.text.isEmpty() ? part.article : part.text));
        }
    }

    void priceOf(const QString& composition, const Decimal& price)
    {
        ctx.db.update(f_sarpx::table, sar_cod == composition, {assign(sar_akp, db::Expr(price))});
    }

    /// "key quantity price" per planned row of the project.
    QStringList planned(const QString& project = "00000012")
    {
        using namespace f_vbrpx;
        QStringList shown;
        for (const db::Row& row :
             ctx.db.rows(db::Query(f_vbrpx::table).where(vb_pj == project).orderBy(f_vbrpx::tag::code)))
            shown << row[vb_art] + ' ' + row[vb_voorzien].toString(3) + ' ' + row[vb_akppj].toString(2);
        return shown;
    }

    int m_line = 0;
};

TEST_F(Consumption, ExplodingAgainAveragesThePriceByTheQuantities)
{
    compose("KAST", {{.article = "A", .quantity = 2, .price = 10}});
    ASSERT_EQ(BerVerbr(ctx, "KAST", 3, "00000012"), Explosion::Done);
    EXPECT_EQ(planned(), QStringList{"A1 A 6.000 10.00"});
    priceOf("KAST", 13);
    BerVerbr(ctx, "KAST", 3, "00000012");
    EXPECT_EQ(planned(), QStringList{"A1 A 12.000 11.50"});
    // A part without a price adds its quantity and leaves the price.
    priceOf("KAST", 0);
    BerVerbr(ctx, "KAST", 1, "00000012");
    EXPECT_EQ(planned(), QStringList{"A1 A 14.000 11.50"});
}

TEST_F(Consumption, AQuantityBelowOneStillGivesTheAverage)
{
    compose("B", {{.article = "B", .quantity = 0.25_d, .price = 10}});
    BerVerbr(ctx, "B", 1, "00000012");
    BerVerbr(ctx, "B", 1, "00000012");
    EXPECT_EQ(planned(), QStringList{"A1 B 0.500 10.00"});
    priceOf("B", 20);
    BerVerbr(ctx, "B", 2, "00000012");
    EXPECT_EQ(planned(), QStringList{"A1 B 1.000 15.00"});
}

TEST_F(Consumption, SubCompositionsMultiplyAndTextPartsAndLinksLeaveNoRow)
{
    ctx.sysvar.eurodos = true;
    ctx.ms.ms_muntafk = "EUR";
    ctx.db.insert(db::Row(mntpx::table).set(mntpx::mt_cod, "000030").set(mntpx::mt_munt, "USD"));
    ctx.db.insert(db::Row(koersen::table)
                      .set(koersen::ks_munt, "000030")
                      .set(koersen::ks_dat, QDate(2026, 6, 1))
                      .set(koersen::ks_coef2, 1.10_d));
    compose("BORD", {{.quantity = 2, .link = "S"},
                     {.quantity = 0, .text = "Montage inbegrepen"},
                     {.article = "A", .quantity = 1, .price = 4, .reference = "X-100"},
                     {.article = "C", .quantity = 1, .price = 11, .currency = "000030"}});
    compose("S", {{.article = "B", .quantity = 5, .price = 2}});
    ASSERT_EQ(BerVerbr(ctx, "BORD", 1, "00000012"), Explosion::Done);
    EXPECT_EQ(planned(), QStringList({"A1 B 10.000 2.00", "A1 C 1.000 10.00", "X-100 1.000 4.00"}));
    EXPECT_TRUE(planned("00000013").isEmpty());
}

TEST_F(Consumption, ACircleOrAPriceWithoutRateWritesNothing)
{
    compose("VREEMD", {{.article = "A", .quantity = 1, .price = 1},
                       {.article = "Z", .quantity = 1, .price = 5, .currency = "000099"}});
    EXPECT_EQ(BerVerbr(ctx, "VREEMD", 1, "00000012"), Explosion::NoRate);
    EXPECT_EQ(prompt.lastText(), "Geen wisselkoers ingevuld voor munt 000099");
    EXPECT_TRUE(planned().isEmpty());

    compose("TOP", {{.article = "A", .quantity = 1, .price = 1}, {.quantity = 1, .link = "MID"}});
    compose("MID", {{.article = "B", .quantity = 1, .price = 1}, {.quantity = 1, .link = "TOP"}});
    EXPECT_EQ(BerVerbr(ctx, "TOP", 1, "00000012"), Explosion::Circular);
    EXPECT_EQ(prompt.lastText(), "De samenstelling TOP bevat zichzelf: er werd geen verbruik berekend");
    EXPECT_TRUE(planned().isEmpty());

    // The same sub-composition twice is no circle.
    compose("DUO", {{.quantity = 1, .link = "S"}, {.quantity = 2, .link = "S"}});
    compose("S", {{.article = "C", .quantity = 1, .price = 3}});
    EXPECT_EQ(BerVerbr(ctx, "DUO", 1, "00000012"), Explosion::Done);
    EXPECT_EQ(planned(), QStringList{"A1 C 3.000 3.00"});
}

} // namespace
} // namespace orbelin::test
