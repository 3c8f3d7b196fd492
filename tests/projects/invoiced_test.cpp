#include "projects/invoiced.h"

#include "finance/transfer_fixture.h"
#include "projects/project_lists.h"
#include "schema/f_pjhpx.h"
#include "schema/f_rgpx.h"
#include "schema/koersen.h"
#include "schema/mntpx.h"
#include "schema/pjrub.h"

namespace orbelin::test {
namespace {

using namespace f_dfpx;
using List = ProjectListSelection::List;

class Invoiced : public TransferTest {
protected:
    void SetUp() override
    {
        TransferTest::SetUp();
        for (const char* number : {"P1", "P2"})
            ctx.db.insert(db::Row(f_pjhpx::table).set(f_pjhpx::ph_nr, number).set(f_pjhpx::ph_oms, "Werf"));
    }

    /// A document of the project whose lines are all of one article group.
    db::Row onProject(const QString& project, const QString& kind, int number, const QString& group,
                      const std::vector<Line>& lines, QDate date = {})
    {
        db::Row header = addDocument(kind, number, lines, date);
        update(header, [&](db::Row& row) { row.set(f_hfpx::hf_pj, project); });
        ctx.db.update(f_dfpx::table, df_doc == kind && df_nr == header[f_hfpx::hf_nr], {db::assign(df_grc, group)});
        return header;
    }

    InvoicedAmounts of(const QString& project) { return invoicedPerProject(ctx, {.project = project}).value(project); }
};

TEST_F(Invoiced, ServiceAndKilometreLinesWithTheirProgrammingAndCreditNotes)
{
    onProject("P1", "F", 1, "900", {{.quantity = 2, .price = 50, .discount = 10}});
    EXPECT_EQ(Gefactureerd_per_project(ctx, "P1", 1), 90);
    onProject("P1", "K", 1, "900", {{.quantity = 2, .price = 50, .discount = 10}});
    EXPECT_EQ(Gefactureerd_per_project(ctx, "P1", 1), 0);

    ctx.ms.ms_aant = false;
    onProject("P2", "F", 2, "902", {{.quantity = 120, .price = 0.45_d}});
    EXPECT_EQ(Gefactureerd_per_project(ctx, "P2", 2), 54);
    EXPECT_EQ(Gefactureerd_per_project(ctx, "P2", 1), 0);

    // Programming counts as a service on any line; a zero quantity counts as one unit's worth.
    db::Row programmed = onProject("P2", "F", 3, "KB",
                                   {{.quantity = 2, .price = 10, .programmingUnits = 3, .programmingTariff = 25},
                                    {.quantity = 0, .price = 10, .programmingUnits = 3, .programmingTariff = 25}});
    EXPECT_EQ(of("P2").services, 175);
    update(programmed, [](db::Row& row) { row.set(f_hfpx::hf_geen_programmatie, true); });
    EXPECT_EQ(of("P2").services, 0);
    EXPECT_EQ(of("P9").services + of("").services, 0);
}

TEST_F(Invoiced, AFirstDateNarrowsTheDocumentsToThePeriod)
{
    onProject("P1", "F", 1, "900", {{.quantity = 1, .price = 100}}, QDate(2026, 5, 31));
    onProject("P1", "F", 2, "900", {{.quantity = 1, .price = 40}}, QDate(2026, 6, 10));
    EXPECT_EQ(Gefactureerd_per_project(ctx, "P1", 1, QDate(2026, 6, 1), QDate(2026, 6, 30)), 40);
    EXPECT_EQ(Gefactureerd_per_project(ctx, "P1", 1, QDate(2026, 5, 1), QDate(2026, 5, 31)), 100);
    EXPECT_EQ(Gefactureerd_per_project(ctx, "P1", 1, {}, QDate(2026, 5, 1)), 140) << "no first date, no period";
}

TEST_F(Invoiced, EveryFigureStaysWhenTheInvoicesAreTransferred)
{
    ctx.db.insert(db::Row(mntpx::table).set(mntpx::mt_cod, "000030").set(mntpx::mt_munt, "USD"));
    ctx.db.insert(db::Row(koersen::table)
                      .set(koersen::ks_munt, "000030")
                      .set(koersen::ks_dat, QDate(2026, 6, 1))
                      .set(koersen::ks_coef2, 1.10_d));
    onProject("P1", "F", 1, "900", {{.quantity = 2, .price = 50, .discount = 10}});
    onProject("P1", "K", 1, "900", {{.quantity = 2, .price = 50, .discount = 10}});
    db::Row dollars = onProject("P1", "F", 2, "900",
                                {{.quantity = 3, .price = 33.3333_d, .programmingUnits = 1, .programmingTariff = 20}});
    update(dollars, [](db::Row& row) { row.set(f_hfpx::hf_mnt, "000030").set(f_hfpx::hf_omr, 1.10_d); });
    // The transfer keeps a price to the cent, also in the standard currency: 3 x 0.4567 counts as 3 x 0.46.
    ctx.ms.ms_prtdec = 4;
    onProject("P1", "F", 3, "900", {{.quantity = 3, .price = 0.4567_d}});
    ctx.db.insert(db::Row(f_rgpx::table)
                      .set(f_rgpx::rg_pj, "P1")
                      .set(f_rgpx::rg_dat, QDate(2026, 6, 9))
                      .set(f_rgpx::rg_werktijd, "07:30")
                      .set(f_rgpx::rg_vkp, 42));

    const ProjectListSelection period{
        .list = List::PostCalculation, .datum_van = QDate(2026, 6, 1), .datum_tot = QDate(2026, 6, 30)};
    const auto figures = [&] {
        const std::vector<PostCalculationRow> rows = postCalculation(ctx, period);
        QStringList shown;
        for (const PostCalculationRow& row : rows)
            shown << row.project << row.performedPeriod.toString(2) << row.performedTotal.toString(2)
                  << row.invoicedPeriod.toString(2) << row.invoicedTotal.toString(2);
        return shown;
    };
    const QStringList before = figures();
    const Decimal services = Gefactureerd_per_project(ctx, "P1", 1);
    // 3 x 33.3333 USD at 1.10 a euro is 3 x 30.30, with 3 programming units of 18.18, and 3 x 0.46 in euros; the
    // other euros cancel out.
    EXPECT_EQ(services, 146.82_d);
    EXPECT_EQ(before.value(1), "315.00");

    EXPECT_EQ(transferAll().booked.size(), 4);
    ASSERT_FALSE(isOpen("F", 2));
    EXPECT_EQ(Gefactureerd_per_project(ctx, "P1", 1), services);
    EXPECT_EQ(figures(), before);
}

TEST_F(Invoiced, RefreshTheStoredAmountOfTheSelectedProjectsOnly)
{
    using namespace f_pjhpx;
    ctx.db.update(f_pjhpx::table, ph_nr == "P2", {db::assign(ph_stat, "O"), db::assign(ph_coordinator, "JAN")});
    onProject("P1", "F", 1, "900", {{.quantity = 1, .price = 70}});
    onProject("P2", "F", 2, "900", {{.quantity = 1, .price = 30}});
    const auto stored = [this](const QString& project) {
        return ctx.db.lookup(f_pjhpx::tag::code, {project}, ph_bedrag_gefactureerd);
    };

    EXPECT_EQ(bereken_gefactureerd(ctx, {.status = 1}), 70);
    EXPECT_EQ(stored("P1"), 70);
    EXPECT_EQ(stored("P2"), 0);
    EXPECT_EQ(bereken_gefactureerd(ctx, {.coordinator = "JAN"}), 30);
    EXPECT_EQ(stored("P2"), 30);
    EXPECT_EQ(bereken_gefactureerd(ctx, {.status = 3}), 100);
    EXPECT_EQ(bereken_gefactureerd(ctx, {.coordinator = "JAN", .status = 1}), 0);
}

} // namespace
} // namespace orbelin::test
