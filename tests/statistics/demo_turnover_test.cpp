#include "parties/party_figures.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "schema/f_fhpx.h"
#include "setup/demo_firm.h"
#include "statistics/customer_turnover.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

class DemoTurnover : public FirmTest {
protected:
    /// The recycling levies that the customer's invoices of the year charged beside the goods, less those credited.
    Decimal leviesOf(const QString& customer, int year)
    {
        using namespace f_fhpx;
        Decimal levies;
        const db::Query lines =
            db::Query(f_fhpx::table)
                .where(fh_klt == customer && fh_dat >= QDate(year, 1, 1) && fh_dat <= QDate(year, 12, 31))
                .select({fh_dok, fh_aan, fh_recupel, fh_bijdrage2});
        ctx.db.each(lines, [&](const db::Record& line) {
            const Decimal charged =
                (line[fh_aan] * line[fh_recupel]).rounded(2) + (line[fh_aan] * line[fh_bijdrage2]).rounded(2);
            levies += line[fh_dok] == "F" ? charged : -charged;
        });
        return levies;
    }
};

// The customer's five-year table reads the accounting, which books the goods with their levies; the comparative
// turnover adds up the goods of the invoice history. In the demo the accounting holds every year that it sold in, so
// that the two differ by the levies alone.
TEST_F(DemoTurnover, TheAccountingHoldsWhatTheHistorySold)
{
    fillDemoFirm(ctx);
    const int year = ctx.clock.today().year();
    const printing::PrintCursor compared = customerTurnover(ctx, {.sel_maand = 12, .sel_jaar = year});
    ASSERT_GT(compared.size(), 10u);
    for (size_t at = 0; at < compared.size(); ++at) {
        const QString customer = compared.text(at, "Klant");
        EXPECT_EQ(Omzet_Per_Klant(ctx, customer, year), compared.number(at, "TotLbj") + leviesOf(customer, year))
            << customer.toStdString();
        EXPECT_EQ(Omzet_Per_Klant(ctx, customer, year - 1),
                  compared.number(at, "TotVbj") + leviesOf(customer, year - 1))
            << customer.toStdString();
    }
}

} // namespace
} // namespace orbelin::test
